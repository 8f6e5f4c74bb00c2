#pragma once

#include "platform/TimeSource.h"

#include <cstdint>
#include <map>
#include <memory>

namespace vimek {

// A time source whose clock moves only when told. advance() runs every timer that falls
// due, in order of due time, so debounce and housekeeping tests run in microseconds.
class ManualTimeSource final : public TimeSource {
public:
    explicit ManualTimeSource(Date start = Date{800000000.0});
    ~ManualTimeSource() override;

    Date now() const override { return m_now; }
    Timer after(double seconds, std::function<void()> callback) override;
    Timer every(double seconds, std::function<void()> callback) override;

    void advance(double seconds);
    void setNow(Date date) { m_now = date; }
    size_t pendingCount() const;

private:
    struct Entry;
    Timer add(double seconds, std::function<void()> callback, double repeat);

    Date m_now;
    std::uint64_t m_nextSequence = 0;
    std::shared_ptr<std::multimap<std::pair<double, std::uint64_t>, std::shared_ptr<Entry>>> m_queue;
};

} // namespace vimek
