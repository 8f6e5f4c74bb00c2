#pragma once

#include "platform/PromptPresenter.h"

#include <deque>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace vimek::test {

// A prompt presenter for tests: it records every prompt and holds the callers until the
// test answers them, oldest first, so a test can check what was asked and in what order.
class FakePromptPresenter final : public PromptPresenter {
public:
    struct Asked {
        PromptContent promptContent;
        std::optional<WindowHandle> window;
    };

    void present(PromptContent promptContent, std::optional<WindowHandle> window, PromptCallback done) override
    {
        asked.push_back({promptContent, window});
        m_pending.emplace_back(std::move(promptContent), std::move(done));
    }

    PromptResult runModal(PromptContent promptContent) override
    {
        asked.push_back({promptContent, std::nullopt});
        m_modal = true;
        m_ended = false;
        // What happens while the question is up: a signal, another request.
        if (duringModal)
            duringModal();
        m_modal = false;
        if (m_ended || modalAnswers.empty())
            return PromptResult{promptContent.cancel.value_or(-1), {}, false};
        auto answer = modalAnswers.front();
        modalAnswers.pop_front();
        return answer;
    }

    bool modalRunning() const override { return m_modal; }
    void endModal() override
    {
        if (m_modal)
            m_ended = true;
    }

    size_t pending() const { return m_pending.size(); }

    // Answers the oldest waiting prompt with `button`, its fields' initial texts and its
    // toggle's starting state unless given.
    void answer(int button, std::optional<std::vector<std::string>> values = std::nullopt,
        std::optional<bool> checked = std::nullopt)
    {
        auto [promptContent, done] = std::move(m_pending.front());
        m_pending.pop_front();
        PromptResult result{button, {}, checked.value_or(promptContent.toggleOn)};
        if (values)
            result.values = *values;
        else
            for (const auto& field : promptContent.fields)
                result.values.push_back(field.initial);
        done(std::move(result));
    }

    std::vector<Asked> asked;
    std::deque<PromptResult> modalAnswers;
    std::function<void()> duringModal;

private:
    bool m_modal = false;
    bool m_ended = false;
    std::deque<std::pair<PromptContent, PromptCallback>> m_pending;
};

} // namespace vimek::test
