/*
 * Keeps one queue per window, where the mere presence of a map entry, even an empty one, marks the
 * window as taken.
 */
#include "ui/DialogQueue.h"

namespace vimek {

void DialogQueue::request(WindowHandle window, Turn turn)
{
    auto it = m_waiting.find(window);
    if (it != m_waiting.end()) {
        it->second.push_back(std::move(turn));
        return;
    }
    // The entry goes in before the turn starts, so a request made from inside `start` queues
    // behind it.
    m_waiting.emplace(window, std::deque<Turn>{});
    if (turn.start)
        turn.start();
}

void DialogQueue::finished(WindowHandle window)
{
    auto it = m_waiting.find(window);
    if (it == m_waiting.end())
        return;
    if (it->second.empty()) {
        m_waiting.erase(it);
        return;
    }
    // Take the turn out before running it: starting it may ask for further dialogs.
    Turn next = std::move(it->second.front());
    // The entry stays in the map even when this empties it, since the next dialog now holds the
    // window.
    it->second.pop_front();
    if (next.start)
        next.start();
}

void DialogQueue::windowClosed(WindowHandle window)
{
    auto it = m_waiting.find(window);
    if (it == m_waiting.end())
        return;
    // Moved out and erased first, so an `abandon` that makes a new request cannot disturb this
    // loop.
    std::deque<Turn> abandoned = std::move(it->second);
    m_waiting.erase(it);
    for (auto& turn : abandoned) {
        if (turn.abandon)
            turn.abandon();
    }
}

bool DialogQueue::busy(WindowHandle window) const
{
    return m_waiting.contains(window);
}

size_t DialogQueue::waiting(WindowHandle window) const
{
    auto it = m_waiting.find(window);
    return it == m_waiting.end() ? 0 : it->second.size();
}

} // namespace vimek
