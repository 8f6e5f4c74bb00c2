#pragma once

#include "platform/TimeSource.h"
#include "ui/DialogKeys.h"
#include "platform/PromptContent.h"

#include <sigc++/signal.h>

#include <functional>
#include <string>
#include <vector>

namespace vimek {

// The state of one modal dialog, apart from its drawing: the fields' texts, the checkbox,
// and the single answer. The first answer wins; the view then plays its close motion and
// `done` receives the answer closeDelay seconds later, exactly once.
class DialogController {
public:
    DialogController(PromptContent promptContent, TimeSource& time, std::function<void(PromptResult)> done);

    const PromptContent& promptContent() const { return m_content; }
    const std::vector<std::string>& values() const { return m_values; }
    bool checked() const { return m_checked; }
    bool closing() const { return m_closing; }
    bool answered() const { return m_answered; }

    void setValue(size_t index, std::string text);
    void setChecked(bool checked);

    // Gives `button` as the answer; ignored once an answer was given.
    void submit(int button);
    // The keys of the dialog; each does nothing when the prompt gives it no answer.
    // `button` is the focused button's index when `origin` is a button.
    void pressReturn(ReturnOrigin origin, int button = 0);
    void pressEscape();

    // Emitted when the first answer starts the close motion.
    sigc::signal<void()>& closingStarted() { return m_closingStarted; }

    static constexpr double closeDelay = 0.11;
    static constexpr double focusDelay = 0.05;

private:
    PromptContent m_content;
    TimeSource& m_time;
    std::function<void(PromptResult)> m_done;
    std::vector<std::string> m_values;
    bool m_checked;
    bool m_closing = false;
    bool m_answered = false;
    Timer m_doneTimer;
    sigc::signal<void()> m_closingStarted;
};

} // namespace vimek
