#include "library/StoreReadiness.h"

#include <utility>

namespace vimek {

void StoreReadiness::whenReady(std::function<void()> then)
{
    if (m_ready) {
        then();
        return;
    }
    m_waiting.push_back(std::move(then));
}

void StoreReadiness::markReady()
{
    if (m_ready)
        return;
    m_ready = true;
    // A waiter may ask again from inside its call; it then runs at once, as the store is ready.
    auto waiting = std::exchange(m_waiting, {});
    for (auto& then : waiting)
        then();
    m_signal.emit();
}

} // namespace vimek
