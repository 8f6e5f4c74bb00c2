#include "ai/TextBatcher.h"

namespace vimek {

TextBatcher::TextBatcher(TimeSource& time, double interval, std::function<void(const std::string&)> deliver)
    : m_time(time)
    , m_interval(interval)
    , m_deliver(std::move(deliver))
{
}

void TextBatcher::add(std::string_view piece)
{
    if (piece.empty())
        return;
    m_pending.append(piece);
    if (m_timer.pending())
        return;
    double waited = m_lastDelivery ? m_time.now().since(*m_lastDelivery) : m_interval;
    if (waited >= m_interval) {
        flush();
        return;
    }
    m_timer = m_time.after(m_interval - waited, [this] { flush(); });
}

void TextBatcher::flush()
{
    m_timer.cancel();
    if (m_pending.empty())
        return;
    std::string batch = std::move(m_pending);
    m_pending.clear();
    m_lastDelivery = m_time.now();
    // The receiver may end the whole call (and with it this batcher), so nothing of this
    // object is touched once it runs.
    auto deliver = m_deliver;
    deliver(batch);
}

void TextBatcher::discard()
{
    m_timer.cancel();
    m_pending.clear();
}

} // namespace vimek
