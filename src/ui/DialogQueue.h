#pragma once

#include "platform/PromptPresenter.h"

#include <deque>
#include <functional>
#include <map>

namespace vimek {

// Serialises dialogs per window: a window shows one dialog at a time, later requests wait
// in the order they arrived, and windows do not wait for each other. The window stays
// taken from the moment a request starts until its dialog finishes with no one waiting, so
// a new request can never overtake the waiting ones.
class DialogQueue {
public:
    struct Turn {
        // Runs when the request's turn comes: put the dialog on screen.
        std::function<void()> start;
        // Runs instead when the window goes away before the turn came.
        std::function<void()> abandon;
    };

    // Starts the turn at once when the window is free, else queues it.
    void request(WindowHandle window, Turn turn);
    // The window's dialog has ended (its caller already has its answer): the next
    // waiting request starts, or the window becomes free.
    void finished(WindowHandle window);
    // The window closed: every waiting request is abandoned, in order, and the window is
    // forgotten. The dialog on screen, if any, is the presenter's to end.
    void windowClosed(WindowHandle window);

    bool busy(WindowHandle window) const;
    size_t waiting(WindowHandle window) const;

private:
    std::map<WindowHandle, std::deque<Turn>> m_waiting;
};

} // namespace vimek
