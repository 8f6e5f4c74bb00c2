#pragma once

#include <sigc++/signal.h>

#include <functional>
#include <vector>

namespace vimek {

// Whether a store has taken in what its file held, for stores that read their file on
// their worker thread. Callers that need the file's data ask to be called once it is
// there instead of waiting for it on the main loop. Main thread only.
class StoreReadiness {
public:
    bool ready() const { return m_ready; }
    // Emitted once, when the file's data has joined the store.
    sigc::signal<void()>& signal() { return m_signal; }
    // Runs `then` at once when the store is ready, otherwise once when it becomes ready.
    void whenReady(std::function<void()> then);
    // Marks the store ready, runs what waited (in the order it asked) and emits the signal.
    void markReady();

private:
    bool m_ready = false;
    std::vector<std::function<void()>> m_waiting;
    sigc::signal<void()> m_signal;
};

} // namespace vimek
