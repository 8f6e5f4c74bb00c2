/*
 * Drives one window's assistant conversation: it takes typed text, routes it to the memory store,
 * the agent or a model answer, and keeps the list of tabs that go along as context. send() filters
 * the text and waits for the key check, then ask() chooses between agent and answer. Work that
 * finishes later is matched against m_generation, which cancelAnswer() advances for both stop()
 * and reset(). Methods change the state first and emit changed() last, so listeners see a finished
 * state.
 */
#include "ai/AISession.h"

#include "ai/AIAvailability.h"
#include "ai/AIMemory.h"
#include "ai/AISkills.h"
#include "ai/AnswerText.h"
#include "model/Browser.h"
#include "platform/TextCut.h"
#include "tab/Tab.h"

#include <algorithm>

namespace vimek {

namespace {

constexpr const char* privateRefusal = "AI is off in private windows.";
constexpr const char* setupRefusal = "Set up AI in Settings \u203a AI first.";

bool startsWith(const std::string& text, std::string_view prefix)
{
    // compare() clamps to the text's length, so a text shorter than the prefix is simply unequal.
    // The prefix "http" also matches "https" addresses.
    return text.compare(0, prefix.size(), prefix) == 0;
}

bool isMemoryCommand(const std::string& text)
{
    // The trailing space is part of the command: "/Remember tea" matches, while "/remembering"
    // fails at its tenth character.
    static constexpr std::string_view command = "/remember ";
    if (text.size() < command.size())
        return false;
    for (std::size_t i = 0; i < command.size(); ++i) {
        if (static_cast<char>(g_ascii_tolower(text[i])) != command[i])
            return false;
    }
    return true;
}

std::string trimSpacesAndTabs(const std::string& text)
{
    auto start = text.find_first_not_of(" \t");
    if (start == std::string::npos)
        return {};
    return text.substr(start, text.find_last_not_of(" \t") - start + 1);
}

} // namespace

AISession::AISession(std::weak_ptr<Browser> window, AssistantServices services)
    : m_window(std::move(window))
    , m_services(std::move(services))
{
}

AISession::~AISession() = default;

const AIItem* AISession::item(const Uuid& id) const
{
    auto found = std::find_if(m_items.begin(), m_items.end(), [&](const AIItem& i) { return i.id == id; });
    return found == m_items.end() ? nullptr : &*found;
}

AIItem* AISession::mutableItem(const Uuid& id)
{
    // The cast is sound because m_items itself is not const. The pointer is good only until
    // m_items next grows or is cleared.
    return const_cast<AIItem*>(item(id));
}

void AISession::setAgentMode(bool on)
{
    if (m_agentMode == on)
        return;
    m_agentMode = on;
    m_changed.emit();
}

void AISession::setExtraTabs(std::vector<Uuid> ids)
{
    m_extraTabs = std::move(ids);
    m_changed.emit();
}

void AISession::setQuote(std::optional<std::string> quote)
{
    if (quote)
        quote = firstCharacters(*quote, quoteLimit);
    m_quote = std::move(quote);
    m_changed.emit();
}

void AISession::appendItem(AIItem item)
{
    m_items.push_back(std::move(item));
    m_changed.emit();
}

void AISession::send(const std::string& text)
{
    auto* browser = window();
    const auto t = trimmedText(text);
    if (t.empty() || !browser)
        return;
    if (browser->isPrivate()) {
        appendItem(AIItem::make(AIItem::Kind::Error, privateRefusal));
        return;
    }
    // Memory commands are handled before the key check, so they work without AI being set up and
    // also in agent mode.
    if (isMemoryCommand(t)) {
        rememberFact(t);
        return;
    }
    // The key store may still be reading the keyring; wait for it rather than refuse.
    const auto generation = m_generation;
    // The callback holds a weak reference, so a pending check does not keep a closed session
    // alive. This needs the session to be owned by a shared_ptr; otherwise lock() yields nothing
    // and the question is dropped. A stop() or reset() during the wait also drops it, through the
    // changed generation.
    checkAIAvailable(*m_services.settings, *m_services.keys,
        [self = weak_from_this(), generation, t](bool available) {
            auto session = self.lock();
            if (!session || session->m_generation != generation || !session->window())
                return;
            if (!available) {
                session->appendItem(AIItem::make(AIItem::Kind::Error, setupRefusal));
                return;
            }
            session->ask(t);
        });
}

void AISession::ask(const std::string& text)
{
    if (m_agentMode) {
        startAgent(text);
        return;
    }
    if (m_running)
        return;
    auto quote = std::move(m_quote);
    // A moved-from optional still counts as holding a value, so it is reset explicitly. The quote
    // thus goes with this one question only.
    m_quote.reset();
    auto question = AIItem::make(AIItem::Kind::User, text);
    question.quote = quote;
    m_items.push_back(std::move(question));
    // The panel keeps the text as typed, while the model gets the expanded form. Mentions are
    // resolved before answer() starts because they can add tabs to the context.
    const auto expanded = resolveMentions(expandSkill(*m_services.settings, text));
    m_running = true;
    m_changed.emit();
    answer(expanded, quote);
}

void AISession::rememberFact(const std::string& line)
{
    // Ten is the length of "/remember " including its space.
    const auto fact = trimSpacesAndTabs(line.substr(10));
    // Added without a signal, since each path below ends in appendItem(), which emits for both
    // items.
    m_items.push_back(AIItem::make(AIItem::Kind::User, line));
    if (!m_services.settings->boolValue("aiMemory")) {
        appendItem(AIItem::make(AIItem::Kind::Note,
            "Memory is off. Turn it on in Settings \u203a AI \u203a Memory, then try again."));
        return;
    }
    auto added = m_services.memory->addFact(fact);
    if (!added) {
        appendItem(AIItem::make(AIItem::Kind::Error, added.error().message));
        return;
    }
    // Three outcomes are told apart: an error above, true for a newly stored fact and false for
    // one that was not added.
    appendItem(AIItem::make(AIItem::Kind::Note,
        *added ? "Remembered. See or delete it in Settings \u203a AI \u203a Memory." : "Already remembered."));
}

void AISession::startAgent(const std::string& goal)
{
    auto* browser = window();
    if (!browser)
        return;
    // This method is public and can be reached without send(), so it makes the private-window and
    // availability checks itself.
    if (browser->isPrivate()) {
        appendItem(AIItem::make(AIItem::Kind::Error, privateRefusal));
        return;
    }
    if (!m_services.agent || !aiAvailable(*m_services.settings, *m_services.keys)) {
        appendItem(AIItem::make(AIItem::Kind::Error, setupRefusal));
        return;
    }
    if (m_services.agent->isActive(*this)) {
        appendItem(AIItem::make(AIItem::Kind::Note,
            "The agent is still working on \u201c" + goal + "\u201d. Stop it first, or wait for it to finish."));
        return;
    }
    m_items.push_back(AIItem::make(AIItem::Kind::User, goal));
    appendItem(AIItem::make(AIItem::Kind::Run, goal));
    m_services.agent->start(*this, goal);
}

std::vector<Tab*> AISession::includedTabs() const
{
    std::vector<Tab*> tabs;
    auto* browser = window();
    if (!browser)
        return tabs;
    // The current tab comes first, and only if its address is a web page or a file.
    if (auto* current = browser->activeTab(); m_includeCurrent && current) {
        const auto& url = current->record().url;
        if (startsWith(url, "http") || startsWith(url, "file"))
            tabs.push_back(current);
    }
    for (const auto& id : m_extraTabs) {
        auto* tab = browser->tab(id);
        // Ids that no longer resolve to a tab are skipped. The current tab may also be among the
        // extra ones, and is then listed once.
        if (tab && std::find(tabs.begin(), tabs.end(), tab) == tabs.end())
            tabs.push_back(tab);
    }
    return tabs;
}

void AISession::includeTab(Tab& tab)
{
    auto* browser = window();
    if (!browser)
        return;
    // The active tab is represented by the flag rather than its id, so the inclusion follows
    // whichever tab is active later.
    if (&tab == browser->activeTab()) {
        m_includeCurrent = true;
    } else if (std::find(m_extraTabs.begin(), m_extraTabs.end(), tab.record().id) == m_extraTabs.end()) {
        m_extraTabs.push_back(tab.record().id);
    }
    m_changed.emit();
}

void AISession::toggleTab(Tab& tab)
{
    auto* browser = window();
    if (!browser)
        return;
    if (&tab == browser->activeTab()) {
        m_includeCurrent = !m_includeCurrent;
    } else if (auto found = std::find(m_extraTabs.begin(), m_extraTabs.end(), tab.record().id);
               found != m_extraTabs.end()) {
        m_extraTabs.erase(found);
    } else {
        m_extraTabs.push_back(tab.record().id);
    }
    m_changed.emit();
}

void AISession::includeSpace()
{
    auto* browser = window();
    if (!browser)
        return;
    // Set directly rather than through setAgentMode(), so that setExtraTabs() sends one signal for
    // both changes.
    m_agentMode = false;
    std::vector<Uuid> ids;
    for (const auto& tab : browser->tabs()) {
        if (tab->record().space == browser->activeSpaceID() && startsWith(tab->record().url, "http"))
            ids.push_back(tab->record().id);
    }
    setExtraTabs(std::move(ids));
}

void AISession::cancelAnswer()
{
    // Advanced before the calls are dropped, so a callback arriving during or after the cancelling
    // already finds itself outdated.
    ++m_generation;
    m_reads.clear();
    m_call.cancel();
}

void AISession::stop()
{
    const bool wasRunning = m_running;
    cancelAnswer();
    m_running = false;
    // Searched from the end, since the item still streaming is among the newest. Its text stays;
    // only the streaming mark goes.
    for (auto it = m_items.rbegin(); it != m_items.rend(); ++it) {
        if (it->streaming) {
            it->streaming = false;
            break;
        }
    }
    // The note appears only if an answer was running, so a stop() while idle adds nothing to the
    // conversation.
    if (wasRunning)
        m_items.push_back(AIItem::make(AIItem::Kind::Note, "Stopped."));
    m_changed.emit();
}

void AISession::reset()
{
    cancelAnswer();
    m_running = false;
    m_items.clear();
    // Unlike stop(), this also drops the provider history, the sources and the chosen tabs, while
    // agent mode stays as it was.
    m_turns.clear();
    m_included.clear();
    m_sources.clear();
    m_extraTabs.clear();
    m_includeCurrent = true;
    m_quote.reset();
    m_changed.emit();
}

} // namespace vimek
