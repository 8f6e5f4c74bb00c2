#pragma once

#include "agent/AgentTypes.h"
#include "ai/AICall.h"
#include "ai/AIConfig.h"
#include "ai/AITurn.h"
#include "platform/Date.h"
#include "platform/TimeSource.h"

#include <sigc++/signal.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace vimek {

class AIClient;
class AIMemory;
class Browser;
class Page;
class Settings;
class Tab;

// A screenshot made smaller for the model.
struct ShrunkImage {
    std::string jpegBase64;
    int width = 0;
};

// What a run needs from the rest of the program; tests fill it with fakes.
struct AgentServices {
    Settings* settings = nullptr;
    TimeSource* time = nullptr;
    AIClient* client = nullptr;
    AIMemory* memory = nullptr;
    // Runs a browser tool as a trusted caller about `window`'s tabs; answered once.
    std::function<void(Browser& window, const std::string& name, const json::Json& arguments,
        std::function<void(json::Json result)> done)>
        execute;
    // A PNG (base64) re-encoded as JPEG no wider than `maxWidth`; none when it can't be.
    std::function<std::optional<ShrunkImage>(const std::string& pngBase64, int maxWidth)> shrinkScreenshot;
    // The short alert sound played when the run needs the user.
    std::function<void()> bell;
    // "agent-runs.json" in the profile folder.
    std::filesystem::path logPath;
};

// One task the agent carries out in the browser's tabs: the goal, the conversation with the
// model, the steps shown to the user, and the gates at which it waits for the user (pause,
// approval, question). Main loop only. The run names its window weakly and its tabs by id,
// so a closed window or tab is simply gone for it.
class AgentRun : public std::enable_shared_from_this<AgentRun> {
public:
    static std::shared_ptr<AgentRun> create(std::string goal, const std::shared_ptr<Browser>& window, AgentServices services);
    ~AgentRun();
    AgentRun(const AgentRun&) = delete;
    AgentRun& operator=(const AgentRun&) = delete;

    // Waits of the run.
    static constexpr double toolLimit = 25;
    static constexpr double scriptLimit = 8;
    static constexpr double loadPoll = 0.15;
    static constexpr int loadPollLimit = 100;
    static constexpr double highlightPause = 0.38;
    static constexpr double pointClickPause = 0.4;
    static constexpr int turnLimit = 40;
    static constexpr std::size_t resultLimit = 30000;
    static constexpr int screenshotWidth = 1280;

    // --- Published state; changed() tells of every change.
    const Uuid& id() const { return m_id; }
    const std::string& goal() const { return m_goal; }
    AgentPhase phase() const { return m_phase; }
    bool isActive() const { return isActivePhase(m_phase); }
    const std::vector<AgentStep>& steps() const { return m_steps; }
    const AgentStep* lastStep() const { return m_steps.empty() ? nullptr : &m_steps.back(); }
    const std::vector<std::string>& plan() const { return m_plan; }
    const std::optional<AgentApproval>& approval() const { return m_approval; }
    const std::optional<std::string>& question() const { return m_question; }
    const std::string& thought() const { return m_thought; }
    const std::string& summary() const { return m_summary; }
    const std::vector<AgentVisit>& visited() const { return m_visited; }
    const std::optional<std::string>& warning() const { return m_warning; }
    const std::optional<AgentRect>& highlight() const { return m_highlight; }
    int tokens() const { return m_tokens; }
    const std::optional<Uuid>& tabID() const { return m_tab; }
    Tab* tab() const;
    bool undone() const { return m_undone; }
    Date started() const { return m_started; }
    const std::optional<Date>& ended() const { return m_ended; }
    Browser* window() const;
    sigc::signal<void()>& changed() { return m_changed; }

    // Plain state, read by tests.
    const std::vector<AITurn>& turns() const { return m_turns; }
    const std::set<std::string>& grants() const { return m_grants; }
    int modelTurns() const { return m_turnCount; }

    // --- The user's controls.
    void start();
    // The on-page Pause: only a running run pauses.
    void pause();
    void resume();
    void takeOver();
    void stop();
    void decide(bool allow, bool forSite);
    void answer(const std::string& text);
    bool canUndo() const;
    void undo();
    // Whole seconds from the start to the end (or now): "42 s", "2 min 5 s".
    std::string elapsedText() const;
    static std::string elapsedText(double seconds);

    // --- Used by the tool handlers (and their tests).
    // Makes `tab` the tab the run works in and marks it as the agent's.
    void useTab(Tab& tab);
    using Done = std::function<void(ToolOutcome)>;
    void act(const std::string& name, const json::Json& arguments, Done done);

private:
    AgentRun(std::string goal, const std::shared_ptr<Browser>& window, AgentServices services);

    void publish() { m_changed.emit(); }
    void finish(AgentPhase phase, const std::string& text);
    void fail(const std::string& message);

    // Gates.
    void checkpoint(std::function<void()> next);
    void approve(AgentApproval approval, std::function<void(bool)> done);
    void ask(const std::string& question, std::function<void(std::string)> done);
    void waitFor(const std::string& reason);
    void endWait();
    void waitForLoad(const Uuid& tabID, std::function<void()> done, int polls = -1);
    void after(double seconds, std::function<void()> next);

    // Steps and tabs.
    void addStep(const std::string& icon, const std::string& title, const json::Json& why);
    std::string blockStep(const std::string& text);
    void noteVisit(Tab& tab);
    void endTabAction();

    // The loop.
    void begin();
    void askModel();
    void handleReply(AIReply reply);
    void runCall(std::size_t index);
    void nextTurn(std::size_t index, ToolOutcome outcome);

    // Tool handlers: each ends in `done` exactly once.
    struct Call {
        json::Json rest; // the arguments without "why"
        json::Json why;
        std::string ref;
        std::string site; // of the run's tab
        Done done;
    };
    void dispatch(const std::string& name, Call call);
    void planTool(Call call);
    void askUserTool(Call call);
    void openTabTool(Call call);
    void switchTabTool(Call call);
    void navigateTool(Call call);
    void pageTool(const std::string& name, Call call);
    void clickTool(bool atPoint, Call call);
    void clickDecided(bool atPoint, std::string label, std::optional<AgentTarget> target, double x, double y, Call call);
    void typeTool(Call call);
    void selectTool(Call call);
    void pressKeyTool(Call call);
    // Sends a page action, unless the run ended meanwhile.
    void sendAction(const std::string& name, Call call);

    // Tool execution.
    void callTool(const std::string& name, json::Json arguments, Done done);
    ToolOutcome toolContent(const json::Json& result);
    std::string checkInjection(const std::string& text);

    // Page facts.
    void runScript(const std::string& script, const json::Json& arguments, std::function<void(std::optional<json::Json>)> done);
    // What the page says of the element. The same call can bring it into view and measure
    // it for the box (`AgentTarget::box`): any element, or a field unless it is secret, as
    // nothing is typed into one.
    enum class TargetMark { None, Element, Field };
    void target(const std::string& ref, double x, double y, TargetMark mark,
        std::function<void(std::optional<AgentTarget>)> done);
    void formFields(const std::string& ref, std::function<void(FieldRows)> done);
    // Boxes the target where its facts measured it, then gives the user a moment to see it.
    void highlightElement(const std::optional<AgentTarget>& target, std::function<void()> done);

    Uuid m_id = Uuid::random();
    std::string m_goal;
    AgentPhase m_phase = AgentPhase::Running;
    std::vector<AgentStep> m_steps;
    std::vector<std::string> m_plan;
    std::optional<AgentApproval> m_approval;
    std::optional<std::string> m_question;
    std::string m_thought;
    std::string m_summary;
    std::vector<AgentVisit> m_visited;
    std::optional<std::string> m_warning;
    std::optional<AgentRect> m_highlight;
    int m_tokens = 0;
    std::optional<Uuid> m_tab;
    bool m_undone = false;
    Date m_started;
    std::optional<Date> m_ended;
    std::weak_ptr<Browser> m_window;
    AgentServices m_services;

    bool m_begun = false;
    bool m_cancelled = false;
    std::function<void()> m_gate;
    std::function<void(bool, std::string)> m_reply;
    // A pause or take-over while the run waits for the user holds it paused afterwards.
    bool m_holdPaused = false;
    std::set<std::string> m_grants;
    std::vector<Uuid> m_opened;
    std::vector<Uuid> m_touched;
    std::optional<std::pair<Uuid, std::string>> m_origin;
    std::vector<AITurn> m_turns;
    // The last screenshot given to the model, tied to its tab and address.
    struct Shot {
        Uuid tab;
        std::string url;
        int width = 0;
    };
    std::optional<Shot> m_shot;
    // Refs whose action timed out: it may still have happened, so a retry asks first.
    std::set<std::string> m_timedOutRefs;
    bool m_tookOver = false;
    std::string m_lastAction;
    int m_repeats = 0;
    int m_turnCount = 0;

    AIConfig m_config;
    std::vector<json::Json> m_tools;
    AIReply m_pendingReply; // the reply whose calls are being carried out
    std::vector<AIResult> m_results;
    AICall m_call;
    std::vector<Timer> m_timers;
    sigc::signal<void()> m_changed;
};

} // namespace vimek
