#pragma once

#include "ui/FieldLook.h"

#include <gtkmm/box.h>

namespace vimek::gtk {

// The raised, softly rounded surface of a text field, drawn behind controls that are not
// text fields but should look like one (a search pill, a pop-up). It takes the size of
// what it holds; its owner says when to draw the focused and hovered looks, so a surface
// told it is not focused never shows the accent line, whatever has keyboard focus.
class FieldSurface : public Gtk::Box {
public:
    explicit FieldSurface(double radius = fieldRadius);
    ~FieldSurface() override;

    double radius() const { return m_radius; }
    void setFocused(FieldFocus focus);
    void setHover(FieldHover hover);
    FieldFocus focus() const { return m_focus; }
    FieldHover hover() const { return m_hover; }

protected:
    void snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot) override;

private:
    double m_radius;
    FieldFocus m_focus = FieldFocus::Unfocused;
    FieldHover m_hover = FieldHover::Resting;
};

} // namespace vimek::gtk
