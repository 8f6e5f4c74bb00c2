#pragma once

#include "platform/Date.h"

#include <optional>

namespace vimek {

// Paces the hand-over of links to other applications that the user allowed without asking.
// Without it a page could launch an application again and again, with no click at all.
class ExternalLaunchGate {
public:
    static constexpr double minimumInterval = 2.0;

    // Whether a launch may happen now; a launch that may is counted.
    bool admit(bool userGesture, Date now);

private:
    std::optional<Date> m_last;
};

} // namespace vimek
