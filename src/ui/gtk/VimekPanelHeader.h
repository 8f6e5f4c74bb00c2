#pragma once

#include <gtkmm/box.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>

#include <optional>
#include <string>

namespace vimek::gtk {

// The header of a floating panel: an accent icon tile, the title and, below it, an optional
// subtitle cut in the middle when it is too long (a long host keeps both its ends).
class VimekPanelHeader : public Gtk::Box {
public:
    VimekPanelHeader(const std::string& title, const std::optional<std::string>& subtitle, const std::string& icon);

    Gtk::Label& title() { return m_title; }
    // Not shown when the header has no subtitle.
    Gtk::Label& subtitle() { return m_subtitle; }
    Gtk::Image& icon() { return m_icon; }

private:
    Gtk::Image m_icon;
    Gtk::Box m_text;
    Gtk::Label m_title;
    Gtk::Label m_subtitle;
};

} // namespace vimek::gtk
