#pragma once

#include "platform/TimeSource.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vimek {

// Gathers streamed answer text into batches so that views redraw at most once per
// interval: the first piece goes out at once, later ones wait until `interval` has passed
// since the last batch (never longer), and flush() sends what is left.
class TextBatcher {
public:
    TextBatcher(TimeSource& time, double interval, std::function<void(const std::string&)> deliver);

    void add(std::string_view piece);
    void flush();
    // Drops what is waiting and stops the pending batch, for a call that has failed.
    void discard();

private:
    TimeSource& m_time;
    double m_interval;
    std::function<void(const std::string&)> m_deliver;
    std::string m_pending;
    std::optional<Date> m_lastDelivery;
    Timer m_timer;
};

} // namespace vimek
