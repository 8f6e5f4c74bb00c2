/*
 * Takes one question from reading tabs to a finished reply. answer() collects the text of included
 * pages not sent before, pagesRead() adds the user turn and starts the model call, streamText()
 * grows the reply item, and answered() records the result and ends through endAnswer(). m_turns is
 * the history sent to the model, while m_items also holds errors and notes that never go into it.
 * Callbacks hold the session weakly and compare m_generation, so a late result from an earlier
 * generation is dropped.
 */
#include "ai/AIClient.h"
#include "ai/AIConfig.h"
#include "ai/AIMemory.h"
#include "ai/AISession.h"
#include "ai/AnswerText.h"
#include "model/Browser.h"
#include "tab/Tab.h"

#include <algorithm>

namespace vimek {

// The pages of one question while they are read: what each tab was when the read began,
// and its text once it came back.
struct AISession::Answer {
    struct Page {
        Uuid tabID;
        std::string title;
        std::string url;
        std::string text;
    };
    std::string question;
    std::optional<std::string> quote;
    std::vector<Page> pages;
    // Reads that have not answered yet; the one that brings this to zero continues the question.
    std::size_t waiting = 0;
    // The session's generation when the question was asked.
    unsigned generation = 0;
};

void AISession::answer(const std::string& question, const std::optional<std::string>& quote)
{
    auto pending = std::make_shared<Answer>();
    pending->question = question;
    pending->quote = quote;
    pending->generation = m_generation;
    for (auto* tab : includedTabs()) {
        const auto& url = tab->record().url;
        if (!m_included.contains(url))
            pending->pages.push_back({tab->record().id, tab->displayTitle(), url, {}});
    }
    if (pending->pages.empty() || !m_services.pageText) {
        pending->pages.clear();
        pagesRead(pending);
        return;
    }
    // The list is not empty here, so the division is sound. The budget is split evenly: with four
    // pages each may use a quarter.
    const auto budget = pageBudget / pending->pages.size();
    pending->waiting = pending->pages.size();
    auto* browser = window();
    // Each read is started before any can answer, so a read that answers at once still
    // finds every other one counted.
    std::vector<Tab*> tabs;
    for (const auto& page : pending->pages)
        tabs.push_back(browser->tab(page.tabID));
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        m_reads.push_back(m_services.pageText(*tabs[i], budget,
            [self = weak_from_this(), pending, i](std::string text) {
                auto session = self.lock();
                if (!session || session->m_generation != pending->generation)
                    return;
                // The index stays right because `pages` is not changed while reads are pending.
                pending->pages[i].text = std::move(text);
                // An empty text counts as an answer too, so a page without text doesn't hold up
                // the question.
                if (--pending->waiting == 0)
                    session->pagesRead(pending);
            }));
    }
}

void AISession::addUserTurn(const std::string& text)
{
    // After a failed or stopped answer the history ends with a user turn; providers refuse
    // two user turns in a row, so the new question joins it.
    if (!m_turns.empty() && m_turns.back().role == "user" && m_turns.back().results.empty()) {
        // "A" left unanswered, then "B", becomes the single turn "A", blank line, "B". A turn that
        // carries results is not extended.
        m_turns.back().text += "\n\n" + text;
        return;
    }
    AITurn turn;
    turn.text = text;
    m_turns.push_back(std::move(turn));
}

void AISession::pagesRead(const std::shared_ptr<Answer>& pending)
{
    m_reads.clear();
    std::string pages;
    for (const auto& page : pending->pages) {
        // A page without text gets no source number and its URL is not marked as included, so a
        // later question tries it again.
        if (page.text.empty())
            continue;
        // Added before the block is built, so its number is the new size: after two earlier
        // sources this page is number 3. Numbers run on across questions.
        m_sources.push_back({page.tabID, page.title, page.url});
        pages += pageBlock(m_sources.size(), page.title, page.url, page.text);
        m_included.insert(page.url);
    }
    addUserTurn(pages + selectionBlock(pending->quote.value_or("")) + pending->question);

    auto reply = AIItem::make(AIItem::Kind::Assistant, "");
    reply.sources = m_sources;
    reply.streaming = true;
    // Taken before the item is moved away; the callbacks find the reply by this id.
    const auto id = reply.id;
    appendItem(std::move(reply));

    // Read afresh for each question, so changed settings apply from the next one.
    const auto config = AIConfig::fromDefaults(*m_services.settings, AIConfig::settingsKey, AIConfig{});
    const auto system = assistantSystemPrompt(!m_sources.empty(), m_services.memory ? m_services.memory->promptNote() : "");
    const auto generation = m_generation;
    m_call = m_services.client->stream(config, system, m_turns, {},
        [self = weak_from_this(), generation, id](const std::string& text) {
            auto session = self.lock();
            if (session && session->m_generation == generation)
                session->streamText(id, text);
        },
        [self = weak_from_this(), generation, id](Result<AIReply> result) {
            auto session = self.lock();
            if (session && session->m_generation == generation)
                session->answered(id, std::move(result));
        });
}

void AISession::streamText(const Uuid& id, const std::string& text)
{
    // A reply item that is no longer there just drops the text.
    if (auto* item = mutableItem(id)) {
        item->text += text;
        m_itemChanged.emit(id);
    }
}

void AISession::answered(const Uuid& id, Result<AIReply> result)
{
    if (!result) {
        // No assistant turn is added on failure, so the history still ends with the user's turn,
        // which addUserTurn() extends next time. Text already streamed stays in its item.
        m_items.push_back(AIItem::make(AIItem::Kind::Error, result.error().message));
        endAnswer();
        return;
    }
    // An empty assistant turn would make every later request of the conversation fail.
    if (!result->text.empty() || (result->raw && !result->raw->empty())) {
        AITurn turn;
        turn.role = "assistant";
        turn.text = result->text;
        if (result->raw && !result->raw->empty())
            turn.raw = result->raw;
        m_turns.push_back(std::move(turn));
    }
    if (auto* item = mutableItem(id)) {
        // Only the shown item loses the follow-up suggestions; the turn above keeps the full text.
        auto [answer, followups] = splitFollowups(result->text);
        item->text = answer.empty() ? "(No answer.)" : answer;
        item->followups = std::move(followups);
        item->streaming = false;
        m_itemChanged.emit(id);
    }
    // Both values mean the length limit was reached.
    if (result->stop == "max_tokens" || result->stop == "length") {
        m_items.push_back(AIItem::make(AIItem::Kind::Note,
            "The answer was cut off at the length limit. Ask \u201ccontinue\u201d for the rest."));
    } else if (result->stop == "refusal") {
        m_items.push_back(AIItem::make(AIItem::Kind::Note, "The model declined to answer this one."));
    }
    endAnswer();
}

void AISession::endAnswer()
{
    m_call = AICall();
    // Searched from the end because an error item may already follow the reply. After a success
    // the flag is usually cleared already.
    for (auto it = m_items.rbegin(); it != m_items.rend(); ++it) {
        if (it->streaming) {
            it->streaming = false;
            break;
        }
    }
    // Cleared before the signal, so listeners see the answer as ended.
    m_running = false;
    m_changed.emit();
}

} // namespace vimek
