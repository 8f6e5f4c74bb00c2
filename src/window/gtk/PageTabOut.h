#pragma once

#include <gtkmm/eventcontrollerkey.h>
#include <gtkmm/widget.h>

#include <sigc++/connection.h>

namespace vimek::gtk {

// Carries the keyboard on out of a window's page when Tab goes past the page's last control
// (or Shift+Tab before its first): the page hands the keyboard to the window, which would
// leave it on an unseen part of the web view where typed keys reach nothing. It goes on to
// the window's next control instead, as in other browsers, and Tab from there comes round
// into the page again. The same unseen part is never where Tab enters the page from the
// window's other controls either.
class PageTabOut {
public:
    // `host` holds the page's web view.
    explicit PageTabOut(Gtk::Widget& host);
    ~PageTabOut();
    PageTabOut(const PageTabOut&) = delete;
    PageTabOut& operator=(const PageTabOut&) = delete;

private:
    void watch(GtkWidget* window);
    void forgetWindow();
    bool inPage(GtkWidget* focus) const;
    bool lostInPage(GtkWidget* focus) const;
    void focusMoved();
    void moveOn(bool forward, bool fromPage);

    Gtk::Widget& m_host;
    GtkWidget* m_window = nullptr;
    gulong m_focusWatch = 0;
    Glib::RefPtr<Gtk::EventControllerKey> m_keys;
    // The direction of the Tab pressed last in the window (0 for any other key), and whether
    // the keyboard was on the page's own controls until its latest move.
    int m_lastTab = 0;
    bool m_wasInPage = false;
    sigc::connection m_moveOn;
    sigc::connection m_mapped;
    sigc::connection m_unmapped;
};

} // namespace vimek::gtk
