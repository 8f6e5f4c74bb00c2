#pragma once

#include <optional>

namespace vimek {

// One scroll event as the swipe cares about it. GTK reports a touchpad gesture as a run of
// smooth scroll events that ends with a stop event; a mouse wheel gives discrete steps and
// kinetic scrolling after the fingers lift is not a gesture of the fingers at all.
struct SwipeScroll {
    enum class Phase { Began, Changed, Ended };
    Phase phase = Phase::Changed;
    // Points (see scrollPoints).
    double dx = 0;
    double dy = 0;
    // Fine-grained deltas from a touchpad (not wheel clicks).
    bool precise = true;
    // Kinetic scrolling that goes on after the fingers lifted.
    bool momentum = false;
    // Began carries no distance: it only says whether the gesture starts over the column.
    // The pointer was over the column when the event came.
    bool inside = true;
    // The desktop's "natural scrolling": deltas follow the content, not the fingers.
    bool naturalDirection = false;
};

// How the toolkit measures a scroll delta: in wheel clicks (X11 reports touchpads this way
// too) or in surface points (a touchpad under Wayland).
enum class ScrollUnit { Wheel, Surface };

// One wheel click in points. X11's libinput driver turns 15 points of finger travel into
// one click by default ("Scrolling Pixel Distance"), so a touchpad gesture measures the
// same in points under X11 as under Wayland.
inline constexpr double pointsPerWheelClick = 15;

// A scroll delta in points, whatever unit it came in.
double scrollPoints(double delta, ScrollUnit unit);

// One scroll event as the toolkit reports it: its deltas in their own unit, and whether a
// touchpad made it.
struct ScrollReport {
    SwipeScroll::Phase phase = SwipeScroll::Phase::Changed;
    double dx = 0;
    double dy = 0;
    ScrollUnit unit = ScrollUnit::Surface;
    bool touchpad = false;
    bool inside = true;
};

// The report in the swipe's terms: deltas in points, and precise only from a touchpad (a
// mouse wheel, which X11 also reports as smooth scrolling, never swipes). The toolkit
// (GTK 4.8) does not say whether the desktop inverts the direction, so the deltas are
// taken as they come.
SwipeScroll swipeScroll(const ScrollReport& report);

// Recognises one sideways swipe per gesture over the sidebar column: a gesture that began
// over the column, travelled more than 70 points sideways and at least twice as far
// sideways as up and down, gives one step (+1 towards the next space, -1 towards the
// previous one). A long swipe still steps once; the next gesture starts afresh.
class SpaceSwipeRecognizer {
public:
    static constexpr double threshold = 70;

    // The step this event fires, if any.
    std::optional<int> feed(const SwipeScroll& event);

    bool tracking() const { return m_tracking; }

private:
    double m_dx = 0;
    double m_dy = 0;
    bool m_fired = false;
    bool m_tracking = false;
};

} // namespace vimek
