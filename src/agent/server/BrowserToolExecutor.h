#pragma once

#include "agent/server/AgentQuestion.h"
#include "agent/server/ToolExecutor.h"
#include "platform/PromptPresenter.h"

#include <sigc++/signal.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vimek {

class Bookmarks;
class Browser;
class History;
class Page;
class Settings;
class TimeSource;
struct ToolCall;

// What the executor needs from the rest of the program. The application fills it once;
// tests fill it with fakes. Every pointer must be set; the functions may be empty.
struct BrowserToolServices {
    Settings* settings = nullptr;
    TimeSource* time = nullptr;
    PromptPresenter* prompts = nullptr;
    Bookmarks* bookmarks = nullptr;
    History* history = nullptr;
    // Adds a line to the agent server's activity log.
    std::function<void(const std::string&)> logLine;
    // Brings the application to the front (before a question to the user).
    std::function<void()> activateApplication;
    // The window a window model is shown in, for dialogs over it; none: the key window.
    std::function<std::optional<WindowHandle>(const Browser&)> windowOf;
    // Puts a page that sits in no window into a temporary off-screen one so it can be
    // captured, and calls `ready` with the action that takes it out again. Empty: the page
    // is captured as it is.
    std::function<void(Page&, std::function<void(std::function<void()> release)> ready)> stageOffscreen;
    // The current search address for open_tab's plain words, with "%s" for the words,
    // asked at each call so a change of engine reaches the agents at once. Empty: the
    // default engine.
    std::function<std::string()> searchTemplate;
};

// The one door through which every agent drives the browser: a tool call by name reaches
// the first ordinary window and one of its tabs through the window, tab, user-tab and
// confirmation gates, and is answered with a tool result record. Outside agents call it
// untrusted; the in-app agent and the assistant call it trusted, which skips only the
// user-tab gate and the confirmation. Main loop only; calls may interleave at their waits.
class BrowserToolExecutor final : public ToolExecutor {
public:
    explicit BrowserToolExecutor(BrowserToolServices services);
    ~BrowserToolExecutor() override;

    BrowserToolExecutor(const BrowserToolExecutor&) = delete;
    BrowserToolExecutor& operator=(const BrowserToolExecutor&) = delete;

    void call(const std::string& name, const json::Json& arguments, ToolCaller caller, Done done) override;
    // A trusted call about `window`: its tabs are the ones looked up, listed and opened
    // (the assistant of a second window reads that window's pages).
    void callIn(Browser& window, const std::string& name, const json::Json& arguments, Done done);

    // The window the tools see: the first ordinary window in opening order. Private
    // windows, and ordinary windows after the first, are never reached.
    static Browser* agentBrowser();

    // The question an agent is waiting on, shown by the window views while set.
    const std::optional<AgentQuestion>& question() const { return m_question; }
    sigc::signal<void()>& questionChanged() { return m_questionChanged; }

    // The ranges agent-supplied numbers are clamped to.
    static constexpr std::int64_t defaultMaxChars = 40000;
    static constexpr std::int64_t maxMaxChars = 2'000'000;
    static constexpr std::int64_t defaultHistoryLimit = 20;
    static constexpr std::int64_t maxHistoryLimit = 1000;
    static constexpr double defaultWaitMilliseconds = 8000;
    static constexpr double maxWaitMilliseconds = 120'000;
    static constexpr double maxScrollScreens = 1000;

    // Fixed waits of the tools.
    static constexpr double loadPollInterval = 0.15;
    static constexpr int loadPollLimit = 120;
    static constexpr double clickPause = 0.35;
    static constexpr double submitPause = 0.4;
    static constexpr double waitPollInterval = 0.25;
    static constexpr double offscreenSettle = 0.4;
    // A staged page reports its new size after a frame or two; past the limit the script
    // runs anyway.
    static constexpr double viewportPollInterval = 0.03;
    static constexpr int viewportPollLimit = 60;
    static constexpr int screenshotWidth = 1280;

private:
    friend struct ToolCall;
    using Call = std::shared_ptr<ToolCall>;

    void run(const Call& call, Browser& window);
    void afterGates(const Call& call);
    void confirm(const Call& call, std::function<void()> proceed);
    void dispatch(const Call& call);
    void waitForLoad(const Call& call, std::function<void()> then, int polls = 0);
    void waitForViewport(const Call& call, int polls, std::function<void()> then);
    void runScript(const Call& call, const std::string& name, const json::Json& arguments,
        std::function<void(std::optional<json::Json>)> then);

    // Tools without a tab.
    void listTabs(const Call& call);
    void listBookmarks(const Call& call);
    void searchHistory(const Call& call);
    void openTab(const Call& call);
    void askUser(const Call& call);
    // Tools on a tab.
    void navigate(const Call& call);
    void readPage(const Call& call);
    void snapshot(const Call& call);
    void click(const Call& call);
    void type(const Call& call);
    void selectOption(const Call& call);
    void pressKey(const Call& call);
    void scroll(const Call& call);
    void waitFor(const Call& call, double deadline);
    void screenshot(const Call& call);
    void history(const Call& call, const std::string& direction);
    void focusTab(const Call& call);
    void closeTab(const Call& call);
    void evaluate(const Call& call);

    std::optional<std::string> addressFor(const std::string& text) const;
    void postQuestion(const std::string& text, std::function<void(const std::string&)> resume);

    BrowserToolServices m_services;
    std::optional<AgentQuestion> m_question;
    std::function<void(const std::string&)> m_questionResume;
    // Held weakly by every call, so that a timer, page answer or dialog that comes back
    // after the executor is gone finds nothing to do.
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
    sigc::signal<void()> m_questionChanged;
};

} // namespace vimek
