#pragma once

#include "platform/Uuid.h"
#include "platform/PromptPresenter.h"

#include <sigc++/connection.h>

#include <functional>
#include <memory>
#include <optional>

namespace vimek {

class Browser;
class BrowserToolExecutor;

// Shows the question an outside agent waits on (ask_user) as a dialog with an answer
// field over the agents' window, and hands the user's answer back: Done with the typed
// text ("Done." when the field is empty, for something the user did rather than said),
// Decline with "The user declined.". A question that was replaced or withdrawn takes its
// dialog down with it, so only the question waiting now is ever on screen.
class AgentQuestionPrompt {
public:
    // `windowOf` names the window a model is shown in; none lets the presenter choose.
    AgentQuestionPrompt(BrowserToolExecutor& executor, PromptPresenter& prompts,
        std::function<std::optional<WindowHandle>(const Browser&)> windowOf);
    ~AgentQuestionPrompt();

    AgentQuestionPrompt(const AgentQuestionPrompt&) = delete;
    AgentQuestionPrompt& operator=(const AgentQuestionPrompt&) = delete;

    static PromptContent promptContent(const std::string& question);
    // The text handed to the agent for an answer of the dialog.
    static std::string answerText(const PromptResult& result);

    static constexpr int doneButton = 0;
    static constexpr int declineButton = 1;

private:
    void questionChanged();

    BrowserToolExecutor& m_executor;
    PromptPresenter& m_prompts;
    std::function<std::optional<WindowHandle>(const Browser&)> m_windowOf;
    std::optional<Uuid> m_shown;
    // Takes the shown question's dialog down once that question is gone.
    std::shared_ptr<PromptWithdrawal> m_withdrawal;
    sigc::connection m_connection;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace vimek
