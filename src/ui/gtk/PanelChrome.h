#pragma once

#include "ui/gtk/VimekPanelHeader.h"

#include <gtkmm/box.h>

#include <string>

namespace vimek::gtk {

// The dress of every floating panel: a header made from the panel's title ("Boost ·
// example.com" is the title "Boost" over the subtitle "example.com", with the icon its
// prefix names), a hairline, and the content filling the rest, from the top, scrolled where
// the panel is shorter than the content can be.
class PanelChrome : public Gtk::Box {
public:
    // `content` is a managed widget that the chrome takes over; it may be null.
    PanelChrome(const std::string& title, Gtk::Widget* content);

    VimekPanelHeader& header() { return m_header; }
    Gtk::Widget* content() const { return m_content; }
    // The least height the chrome would take at `width` with nothing scrolled: what a new
    // panel opens at, at least, so that it shows its content whole where the screen has room.
    int leastUnscrolledHeight(int width) const;
    // Lets the content go at once, with its state: GTK may finalize a scrolled window, and
    // with it what it holds, only after the current event.
    void dropContent();

private:
    VimekPanelHeader m_header;
    Gtk::Box m_divider;
    Gtk::Box* m_body = nullptr;
    Gtk::Widget* m_content = nullptr;
};

} // namespace vimek::gtk
