#pragma once

#include "agent/server/AgentPrompter.h"
#include "platform/PromptPresenter.h"

#include <functional>

namespace vimek {

// The agent server's approval questions shown through the application's prompt presenter:
// the application comes to the front first, and the dialog goes over the key window.
class PresenterAgentPrompter final : public AgentPrompter {
public:
    // `activate` brings the application to the front; it may be empty.
    PresenterAgentPrompter(PromptPresenter& presenter, std::function<void()> activate);

    void present(const AgentPrompt& prompt, std::function<void(int button)> done) override;

private:
    PromptPresenter& m_presenter;
    std::function<void()> m_activate;
};

} // namespace vimek
