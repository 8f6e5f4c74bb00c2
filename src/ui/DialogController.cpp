#include "ui/DialogController.h"

namespace vimek {

DialogController::DialogController(PromptContent promptContent, TimeSource& time, std::function<void(PromptResult)> done)
    : m_content(std::move(promptContent))
    , m_time(time)
    , m_done(std::move(done))
    , m_checked(m_content.toggleOn)
{
    m_values.reserve(m_content.fields.size());
    for (const auto& field : m_content.fields)
        m_values.push_back(field.initial);
}

void DialogController::setValue(size_t index, std::string text)
{
    if (m_closing || index >= m_values.size())
        return;
    m_values[index] = std::move(text);
}

void DialogController::setChecked(bool checked)
{
    if (m_closing)
        return;
    m_checked = checked;
}

void DialogController::submit(int button)
{
    if (m_closing)
        return;
    m_closing = true;
    // The answer is what the fields held when it was given, not when `done` runs.
    PromptResult result{button, m_values, m_checked};
    m_closingStarted.emit();
    m_doneTimer = m_time.after(closeDelay, [this, result = std::move(result)] {
        m_answered = true;
        // Move the callback out first: it usually destroys the dialog and this object.
        auto done = std::move(m_done);
        if (done)
            done(result);
    });
}

void DialogController::pressReturn(ReturnOrigin origin, int button)
{
    if (auto answer = returnAnswer(m_content, origin, button))
        submit(*answer);
}

void DialogController::pressEscape()
{
    if (auto answer = escapeAnswer(m_content))
        submit(*answer);
}

} // namespace vimek
