#include "app/AgentQuestionPrompt.h"

#include "agent/server/BrowserToolExecutor.h"
#include "model/Browser.h"
#include "platform/OutsideText.h"

#include <utility>

namespace vimek {

AgentQuestionPrompt::AgentQuestionPrompt(BrowserToolExecutor& executor, PromptPresenter& prompts,
    std::function<std::optional<WindowHandle>(const Browser&)> windowOf)
    : m_executor(executor)
    , m_prompts(prompts)
    , m_windowOf(std::move(windowOf))
{
    m_connection = m_executor.questionChanged().connect([this] { questionChanged(); });
}

AgentQuestionPrompt::~AgentQuestionPrompt()
{
    m_connection.disconnect();
    *m_alive = false;
    // The dialog's answer, given on the spot, must find this object gone.
    m_alive.reset();
    if (m_withdrawal)
        m_withdrawal->withdraw();
}

PromptContent AgentQuestionPrompt::promptContent(const std::string& question)
{
    PromptContent promptContent;
    promptContent.icon = "sparkle";
    promptContent.title = "An AI agent is asking you";
    promptContent.message = shownOutsideText(question, maxQuestionCharacters, OutsideLines::Kept);
    promptContent.fields = { PromptField { "Your answer (or leave empty and press Done after you've done it)", "", false } };
    // Return in the answer field gives button 0, so Done is the first button.
    promptContent.buttons = { "Done", "Decline" };
    promptContent.cancel = declineButton;
    return promptContent;
}

std::string AgentQuestionPrompt::answerText(const PromptResult& result)
{
    if (result.button != doneButton)
        return "The user declined.";
    std::string typed = result.values.empty() ? std::string() : result.values.front();
    return typed.empty() ? "Done." : typed;
}

void AgentQuestionPrompt::questionChanged()
{
    const auto& question = m_executor.question();
    if (question && m_shown && *m_shown == question->id)
        return;
    // The question shown before was answered, withdrawn or replaced: its dialog goes, so
    // no answer is typed into a dialog that no one waits on any more.
    if (auto shown = std::exchange(m_withdrawal, nullptr))
        shown->withdraw();
    m_shown.reset();
    if (!question)
        return;
    m_shown = question->id;
    m_withdrawal = std::make_shared<PromptWithdrawal>();
    std::optional<WindowHandle> window;
    if (Browser* browser = BrowserToolExecutor::agentBrowser(); browser && m_windowOf)
        window = m_windowOf(*browser);
    std::weak_ptr<bool> alive = m_alive;
    Uuid id = question->id;
    auto content = promptContent(question->text);
    content.withdrawal = m_withdrawal;
    m_prompts.present(std::move(content), window, [this, alive, id](PromptResult result) {
        if (alive.expired())
            return;
        const auto& current = m_executor.question();
        // The agent asked something newer, or gave up: this answer belongs to no one.
        if (!current || current->id != id)
            return;
        auto reply = current->reply;
        reply(answerText(result));
    });
}

} // namespace vimek
