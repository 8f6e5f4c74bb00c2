#include "ai/TextBatcher.h"

namespace vimek {

TextBatcher::TextBatcher(TimeSource& time, double interval, const std::string& text,
    std::function<void(const std::string&)> deliver)
    : m_time(time)
    , m_interval(interval)
    , m_text(text)
    , m_deliver(std::move(deliver))
{
}

void TextBatcher::grew()
{
    // A streamed answer is tens of thousands of pieces, nearly all of them arriving while
    // a batch is already waiting.
    if (m_timer.pending() || m_text.size() == m_delivered)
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
    if (m_text.size() <= m_delivered)
        return;
    std::string batch = m_text.substr(m_delivered);
    m_delivered = m_text.size();
    m_lastDelivery = m_time.now();
    // The receiver may end the whole call (and with it this batcher), so nothing of this
    // object is touched once it runs.
    auto deliver = m_deliver;
    deliver(batch);
}

void TextBatcher::discard()
{
    m_timer.cancel();
    m_delivered = m_text.size();
}

} // namespace vimek
