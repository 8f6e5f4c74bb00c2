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
    PromptSpec promptSpec;
    promptSpec.icon = prompt.icon;
    promptSpec.title = prompt.title;
    promptSpec.message = prompt.message;
    promptSpec.buttons = prompt.buttons;
    promptSpec.cancel = prompt.cancel;
    m_presenter.present(std::move(promptSpec), std::nullopt, [done = std::move(done)](PromptResult result) {
        if (done)
            done(result.button);
    });
}

} // namespace vimek
