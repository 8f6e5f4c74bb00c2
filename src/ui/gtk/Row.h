#pragma once

#include <gtkmm/box.h>
#include <gtkmm/label.h>

#include "ui/gtk/WidthFirst.h"

#include <optional>
#include <string>

namespace vimek::gtk {

// One setting: its title with an optional hint under it, and the control at the trailing
// side at its natural size. The text takes the width the control leaves and wraps. Where
// that would leave the text less than a short line (a narrow window), the control goes
// under the text instead, at its leading edge.
class Row : public Gtk::Box {
public:
    Row(const std::string& title, const std::optional<std::string>& hint, Gtk::Widget& control);

    Gtk::Label& title() { return m_title; }
    // Shows another hint under the title, or none.
    void setHint(const std::optional<std::string>& hint);
    // Whether the control stands under the text at this width.
    bool stacksAt(int width) const;

protected:
    Gtk::SizeRequestMode get_request_mode_vfunc() const override;
    void measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural,
        int& minimumBaseline, int& naturalBaseline) const override;
    void size_allocate_vfunc(int width, int height, int baseline) override;

private:
    Gtk::Widget& m_control;
    Gtk::Box m_text{Gtk::Orientation::VERTICAL, 3};
    Gtk::Label m_title;
    Gtk::Label m_hint;
    WidthFirst m_textHolder{m_text};
};

} // namespace vimek::gtk
