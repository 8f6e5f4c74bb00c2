/*
 * Copies an approval question into the presenter's content type, shows it once the activation hook
 * has run, and passes back just the button number from the result.
 */
#include "agent/server/PresenterAgentPrompter.h"

namespace vimek {

PresenterAgentPrompter::PresenterAgentPrompter(PromptPresenter& presenter, std::function<void()> activate)
    : m_presenter(presenter)
    , m_activate(std::move(activate))
{
}

void PresenterAgentPrompter::present(const AgentPrompt& prompt, std::function<void(int button)> done)
{
    if (m_activate)
        m_activate();
    PromptContent promptContent;
    promptContent.icon = prompt.icon;
    promptContent.title = prompt.title;
    promptContent.message = prompt.message;
    promptContent.buttons = prompt.buttons;
    promptContent.cancel = prompt.cancel;
    // `done` moves into the callback, so the answer may come after this call returns.
    m_presenter.present(std::move(promptContent), std::nullopt, [done = std::move(done)](PromptResult result) {
        if (done)
            done(result.button);
    });
}

} // namespace vimek
