#pragma once

#include "platform/TimeSource.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace vimek {

// Hands streamed answer text over in batches so that views redraw at most once per
// interval: the first piece goes out at once, later ones wait until `interval` has passed
// since the last batch (never longer), and flush() sends what is left. The batcher keeps
// no text of its own: it cuts each batch from `text`, the whole answer so far, which only
// ever grows at its end and outlives the batcher.
class TextBatcher {
public:
    TextBatcher(TimeSource& time, double interval, const std::string& text,
        std::function<void(const std::string&)> deliver);

    // `text` has grown since the last call.
    void grew();
    void flush();
    // Drops what is waiting and stops the pending batch, for a call that has failed.
    void discard();

private:
    TimeSource& m_time;
    double m_interval;
    const std::string& m_text;
    std::function<void(const std::string&)> m_deliver;
    std::size_t m_delivered = 0; // how much of the text has gone out, or was dropped
    std::optional<Date> m_lastDelivery;
    Timer m_timer;
};

} // namespace vimek
