#pragma once

#include "platform/TimeSource.h"

#include <sigc++/signal.h>

#include <deque>
#include <string>

namespace vimek {

// The agent server's activity log: what it started, refused, was allowed and was asked to
// do. It is the server's only report (never an alert). Newest line first; each line is the
// local time of day, two spaces and the text.
class ActivityLog {
public:
    explicit ActivityLog(TimeSource& time);

    void add(const std::string& text);
    const std::deque<std::string>& lines() const { return m_lines; }
    sigc::signal<void()>& changed() { return m_changed; }

    static constexpr size_t capacity = 200;

private:
    TimeSource& m_time;
    std::deque<std::string> m_lines;
    sigc::signal<void()> m_changed;
};

} // namespace vimek
