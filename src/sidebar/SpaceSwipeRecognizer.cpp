#include "sidebar/SpaceSwipeRecognizer.h"

#include <cmath>

namespace vimek {

double scrollPoints(double delta, ScrollUnit unit)
{
    return unit == ScrollUnit::Wheel ? delta * pointsPerWheelClick : delta;
}

SwipeScroll swipeScroll(const ScrollReport& report)
{
    SwipeScroll scroll;
    scroll.phase = report.phase;
    scroll.dx = scrollPoints(report.dx, report.unit);
    scroll.dy = scrollPoints(report.dy, report.unit);
    // An end is an end whatever reports it: GTK ends a resting gesture from a timer, with
    // no event and so no device.
    scroll.precise = report.touchpad || report.phase == SwipeScroll::Phase::Ended;
    scroll.inside = report.inside;
    return scroll;
}

std::optional<int> SpaceSwipeRecognizer::feed(const SwipeScroll& event)
{
    if (!event.precise || event.momentum)
        return std::nullopt;
    if (event.phase == SwipeScroll::Phase::Began) {
        m_tracking = event.inside;
        m_dx = 0;
        m_dy = 0;
        m_fired = false;
        return std::nullopt;
    }
    if (!m_tracking)
        return std::nullopt;
    if (event.phase == SwipeScroll::Phase::Ended) {
        m_tracking = false;
        return std::nullopt;
    }
    // The distance the fingers moved, whatever the scrolling preference: with natural
    // scrolling the deltas already follow the fingers' opposite.
    m_dx += event.naturalDirection ? event.dx : -event.dx;
    m_dy += std::abs(event.dy);
    if (!m_fired && std::abs(m_dx) > threshold && std::abs(m_dx) > 2 * m_dy) {
        m_fired = true;
        return m_dx < 0 ? 1 : -1;
    }
    return std::nullopt;
}

} // namespace vimek
