#pragma once

#include <gtkmm/widget.h>

namespace vimek::gtk {

// The base of a widget that holds one child and lays it out itself: it takes the child as
// its own and lets it go again when it is disposed or destroyed, whichever comes first. A
// holder that is itself managed goes with its GTK object, which must have no children left
// by then. The class that derives from it names its own GTK type (Glib::ObjectBase) first.
class ChildHolder : public Gtk::Widget {
public:
    ~ChildHolder() override;

protected:
    explicit ChildHolder(Gtk::Widget& child);

    // The child, or none once it has been let go.
    Gtk::Widget* held() const { return m_child; }

private:
    void release();

    Gtk::Widget* m_child;
    sigc::connection m_destroyed;
};

} // namespace vimek::gtk
