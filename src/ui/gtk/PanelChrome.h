#pragma once

#include "ui/gtk/VimekPanelHeader.h"

#include <gtkmm/box.h>

#include <string>

namespace vimek::gtk {

// The dress of every floating panel: a header made from the panel's title ("Boost ·
// example.com" is the title "Boost" over the subtitle "example.com", with the icon its
// prefix names), a hairline, and the content filling the rest, from the top.
class PanelChrome : public Gtk::Box {
public:
    // `content` is a managed widget that the chrome takes over; it may be null.
    PanelChrome(const std::string& title, Gtk::Widget* content);

    VimekPanelHeader& header() { return m_header; }
    Gtk::Widget* content() const { return m_content; }

private:
    VimekPanelHeader m_header;
    Gtk::Box m_divider;
    Gtk::Box m_body;
    Gtk::Widget* m_content = nullptr;
};

} // namespace vimek::gtk
