#pragma once

#include <gtkmm/eventcontrollermotion.h>
#include <gtkmm/widget.h>

#include <optional>
#include <utility>

namespace vimek::gtk {

// Tells a pointer that moves from one at rest. GTK tells a widget that appears under a
// resting pointer that the pointer is over it, and the palette makes its rows anew on
// every keystroke; only a pointer that has moved since may change the selection.
class PointerWatch {
public:
    // Watches the pointer over `area`, which holds the rows.
    explicit PointerWatch(Gtk::Widget& area);

    // Whether the pointer, now at this point in the window's coordinates, has moved since
    // it was last seen; the point is remembered either way.
    bool movedTo(double x, double y);

    // Takes where the pointer is now as its resting point: called as the rows are made
    // anew, so that the motion GTK reports for rows appearing under it counts as none.
    void restHere();

    // A point of `widget` in the coordinates of its window, or none while it has none.
    static std::optional<std::pair<double, double>> inWindow(Gtk::Widget& widget, double x, double y);

private:
    Gtk::Widget& m_area;
    Glib::RefPtr<Gtk::EventControllerMotion> m_motion;
    std::optional<std::pair<double, double>> m_last;
};

} // namespace vimek::gtk
