#pragma once

#include "ai/AICall.h"
#include "ai/AIItem.h"
#include "ai/AITurn.h"
#include "ai/AssistantServices.h"
#include "platform/Uuid.h"

#include <sigc++/signal.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace vimek {

class Browser;
class Tab;

// The assistant conversation of one window: what the panel shows (items), which tabs the
// model is given, and the provider history the next question is sent with.
class AISession : public std::enable_shared_from_this<AISession> {
public:
    AISession(std::weak_ptr<Browser> window, AssistantServices services);
    ~AISession();
    AISession(const AISession&) = delete;
    AISession& operator=(const AISession&) = delete;

    static constexpr std::size_t pageBudget = 60000;
    static constexpr std::size_t quoteLimit = 4000;

    Browser* window() const { return m_window.lock().get(); }
    const AssistantServices& services() const { return m_services; }

    // --- Published state; changed() tells of every change, itemChanged() of an item that
    // changed in place (its text grew, its follow-ups came).
    const std::vector<AIItem>& items() const { return m_items; }
    const AIItem* item(const Uuid& id) const;
    bool running() const { return m_running; }
    bool agentMode() const { return m_agentMode; }
    void setAgentMode(bool on);
    const std::vector<Uuid>& extraTabs() const { return m_extraTabs; }
    void setExtraTabs(std::vector<Uuid> ids);
    bool includeCurrent() const { return m_includeCurrent; }
    const std::optional<std::string>& quote() const { return m_quote; }
    void setQuote(std::optional<std::string> quote);
    sigc::signal<void()>& changed() { return m_changed; }
    sigc::signal<void(const Uuid&)>& itemChanged() { return m_itemChanged; }
    // The user is to type next in the composer (a passage brought in to ask about).
    sigc::signal<void()>& composerWanted() { return m_composerWanted; }

    // --- Plain state.
    const std::vector<AITurn>& turns() const { return m_turns; }
    const std::vector<AISource>& sources() const { return m_sources; }
    const std::set<std::string>& included() const { return m_included; }

    // The composer's send and a follow-up's click.
    void send(const std::string& text);
    void startAgent(const std::string& goal);
    // The tabs in context now: the current web tab (unless left out), then the extra tabs.
    std::vector<Tab*> includedTabs() const;
    void includeTab(Tab& tab);
    void toggleTab(Tab& tab);
    // Ask mode about every web tab of the active space: they become the extra tabs.
    void includeSpace();
    // Puts the tabs that @-mentions name into context and writes their titles in place of
    // the mentions.
    std::string resolveMentions(const std::string& text);
    // Ends the running answer; it keeps the text shown so far and says "Stopped.".
    void stop();
    // Starts a new conversation. An answer still running ends without a word.
    void reset();
    // Follows citation n: brings its tab to the front, waits for its page and shows the
    // quoted passage, or says why it cannot.
    void openSource(int number, const std::string& quote);
    static constexpr int loadWaits = 40; // of 0.1 s each
    // Adds a note or error of the browser's own to the conversation.
    void appendItem(AIItem item);

private:
    struct Answer;
    struct SourceLook;
    void lookForSource(const std::shared_ptr<SourceLook>& look);
    void searchSource(const std::shared_ptr<SourceLook>& look);
    void endLook(const std::shared_ptr<SourceLook>& look);
    void answer(const std::string& question, const std::optional<std::string>& quote);
    void pagesRead(const std::shared_ptr<Answer>& answer);
    void streamText(const Uuid& id, const std::string& text);
    void answered(const Uuid& id, Result<AIReply> reply);
    void endAnswer();
    void cancelAnswer();
    void addUserTurn(const std::string& text);
    void rememberFact(const std::string& line);
    void ask(const std::string& text);
    AIItem* mutableItem(const Uuid& id);

    std::weak_ptr<Browser> m_window;
    AssistantServices m_services;

    std::vector<AIItem> m_items;
    bool m_running = false;
    bool m_agentMode = false;
    std::vector<Uuid> m_extraTabs;
    bool m_includeCurrent = true;
    std::optional<std::string> m_quote;

    std::vector<AITurn> m_turns;
    std::set<std::string> m_included;
    std::vector<AISource> m_sources;

    // Every stop and reset starts a new generation; work of an older one that comes back
    // late (a page read, the key check, a stream) finds it changed and touches nothing.
    unsigned m_generation = 0;
    std::vector<AICall> m_reads;
    AICall m_call;
    std::vector<std::shared_ptr<SourceLook>> m_looks;
    sigc::signal<void()> m_changed;
    sigc::signal<void(const Uuid&)> m_itemChanged;
    sigc::signal<void()> m_composerWanted;
};

} // namespace vimek
