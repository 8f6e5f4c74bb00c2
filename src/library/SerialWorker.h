#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace vimek {

// One background thread that runs posted tasks one after another, in the order they were
// posted. The stores use it for their file work so that a read, a move aside, a write and
// a delete of one file can never overtake each other, while the main loop never waits on
// the disk.
class SerialWorker {
public:
    SerialWorker() = default;
    // Runs what is still queued, then stops the thread: a store going away never drops
    // a write it had already handed over.
    ~SerialWorker();

    SerialWorker(const SerialWorker&) = delete;
    SerialWorker& operator=(const SerialWorker&) = delete;

    void post(std::function<void()> task);
    // Blocks until every task posted so far has run. Used at quit and by tests.
    void drain();

private:
    void run();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<std::function<void()>> m_queue;
    bool m_busy = false;
    bool m_stopping = false;
    std::thread m_thread;
};

} // namespace vimek
