#pragma once

#include <gtkmm/box.h>
#include <gtkmm/droptarget.h>

#include <sigc++/connection.h>

#include <optional>

namespace vimek {
class Browser;
}

namespace vimek::gtk {

// Laid over the page while a tab is dragged from the sidebar: "Open on the left" and
// "Open on the right". The half under the pointer lights up; dropping the tab there shows
// it on that side of a split. Text that is not a tab's id gets no highlight and no drop.
class SplitDropZones : public Gtk::Box {
public:
    explicit SplitDropZones(Browser& browser);
    ~SplitDropZones() override;

    // The lit zone: -1 left, 1 right, none.
    std::optional<int> side() const { return m_side; }

private:
    void sync();
    void setSide(std::optional<int> side);
    // The side under `x`, when the dragged text is a tab id; none otherwise.
    std::optional<int> sideFor(double x) const;

    Browser& m_browser;
    Gtk::Box m_leftZone;
    Gtk::Box m_rightZone;
    Glib::RefPtr<Gtk::DropTarget> m_target;
    std::optional<int> m_side;
    double m_lastX = 0;
    sigc::connection m_changed;
};

} // namespace vimek::gtk
