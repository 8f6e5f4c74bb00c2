/*
 * Passes messages to a single handler, and while none is set keeps them in order for the next one.
 */
#include "library/StoreAlerts.h"

namespace vimek {

StoreAlerts& StoreAlerts::shared()
{
    static StoreAlerts instance;
    return instance;
}

void StoreAlerts::report(std::string message)
{
    if (m_handler) {
        m_handler(message);
        return;
    }
    m_waiting.push_back(std::move(message));
}

void StoreAlerts::setHandler(Handler handler)
{
    m_handler = std::move(handler);
    if (!m_handler)
        return;
    // The queue is emptied before the handler runs, so no message is delivered twice.
    auto waiting = std::move(m_waiting);
    m_waiting.clear();
    for (const auto& message : waiting)
        m_handler(message);
}

} // namespace vimek
