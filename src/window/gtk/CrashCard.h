#pragma once

#include <gtkmm/box.h>
#include <gtkmm/button.h>

namespace vimek {
class Tab;
}

namespace vimek::gtk {

// What the page area shows in place of a tab whose web content stopped: a short word that
// nothing is lost, and Reload (the window's default, so Return reloads).
class CrashCard final : public Gtk::Box {
public:
    CrashCard();

    // Shows the card for `tab` while its page is crashed; null or a live page hides it.
    void show(Tab* tab);
    Gtk::Button& reloadButton() { return m_reload; }

private:
    Tab* m_tab = nullptr;
    Gtk::Button m_reload;
};

} // namespace vimek::gtk
