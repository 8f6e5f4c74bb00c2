/*
 * Keeps one assistant conversation per browser window and routes the ways of asking to it.
 * Requests reach their conversation through of(), which makes it on first use. Page and selection
 * requests end in askAI or askAboutSelectionText, which open the panel before anything is sent.
 */
#include "ai/AISessions.h"

#include "ai/AIAvailability.h"
#include "ai/AnswerText.h"
#include "model/Browser.h"
#include "tab/Page.h"
#include "tab/Tab.h"

namespace vimek {

AISessions::AISessions(AssistantServices services)
    : m_services(std::move(services))
{
}

AISessions::~AISessions() = default;

AISession& AISessions::of(Browser& window)
{
    // A closed window's entry goes first, so that a new window at the same address never
    // finds the old conversation.
    std::erase_if(m_sessions, [](const auto& entry) { return entry.second.first.expired(); });
    // The lookup adds an empty entry for a new window; its null session shows that it still has to
    // be filled.
    auto& entry = m_sessions[&window];
    if (!entry.second) {
        entry.first = window.weak_from_this();
        entry.second = std::make_shared<AISession>(window.weak_from_this(), m_services);
    }
    return *entry.second;
}

void AISessions::openPanel(Browser& window)
{
    window.setOverlay(std::nullopt);
    window.setAIOpen(true);
}

void AISessions::askAI(Browser& window, const std::string& text, bool agent)
{
    openPanel(window);
    auto& session = of(window);
    if (agent) {
        session.setAgentMode(true);
        session.startAgent(text);
        return;
    }
    // A plain question asked during a run is dropped before the agent mode is touched; an agent
    // request goes to startAgent without this check.
    if (session.running())
        return;
    session.setAgentMode(false);
    session.send(text);
}

void AISessions::askAboutSelectionText(Browser& window, const std::string& selection, const std::optional<std::string>& question)
{
    const auto trimmed = trimmedText(selection);
    if (trimmed.empty()) {
        askAI(window, "/summarize", false);
        return;
    }
    openPanel(window);
    auto& session = of(window);
    session.setAgentMode(false);
    session.setQuote(trimmed);
    // The quote is set even during a run; the question is then not sent, and the composer is
    // signalled as if none was given.
    if (question && !session.running())
        session.send(*question);
    else
        session.composerWanted().emit();
}

void AISessions::askAboutSpace(Browser& window)
{
    window.setAIOpen(true);
    of(window).includeSpace();
}

bool AISessions::available() const
{
    return aiAvailable(*m_services.settings, *m_services.keys);
}

void AISessions::askAboutPage(Browser& window)
{
    askAI(window, "/summarize", false);
}

void AISessions::askAboutSelection(Browser& window, Tab& tab, const std::optional<std::string>& prompt)
{
    auto* page = tab.page();
    if (!page) {
        askAboutSelectionText(window, "", prompt);
        return;
    }
    // The result arrives through a callback, when the window may be gone, so only a weak reference
    // is held. A missing or non-string result counts as an empty selection.
    page->evaluateScript("String(getSelection())", ScriptWorld::named("vimek-agent"),
        [this, weak = window.weak_from_this(), prompt](std::optional<nlohmann::json> value) {
            auto browser = weak.lock();
            if (!browser)
                return;
            const auto selection = value && value->is_string() ? value->get<std::string>() : std::string();
            askAboutSelectionText(*browser, selection, prompt);
        });
}

} // namespace vimek
