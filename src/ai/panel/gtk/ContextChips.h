#pragma once

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/label.h>
#include <gtkmm/menubutton.h>
#include <gtkmm/popover.h>
#include <gtkmm/scrolledwindow.h>

#include <functional>
#include <string>
#include <vector>

namespace vimek {
class AISession;
class Browser;
}

namespace vimek::gtk {

// The passage quoted with the next question, with a button that leaves it out.
class QuoteChip : public Gtk::Box {
public:
    explicit QuoteChip(std::function<void()> remove);
    void setText(const std::string& text);

private:
    // Held by the width-first holder in the chip, which goes with it.
    Gtk::Label& m_text = *Gtk::make_managed<Gtk::Label>();
};

// One chip per tab that goes with the next question, each with a button that leaves it
// out, then a menu that adds tabs.
class ContextChips : public Gtk::ScrolledWindow {
public:
    ContextChips(Browser& browser, AISession& session);

    // Reads the included tabs and the window's tabs again.
    void refresh();
    Gtk::MenuButton& addMenu() { return m_add; }
    // Whether any chip or the add menu shows.
    bool hasChips() const { return m_row.get_first_child() != nullptr; }

private:
    void fillMenu();

    Browser& m_browser;
    AISession& m_session;
    Gtk::Box m_row{Gtk::Orientation::HORIZONTAL, 5};
    Gtk::MenuButton m_add;
    Gtk::Popover m_menu;
    Gtk::Box m_menuBox{Gtk::Orientation::VERTICAL};
    std::vector<std::string> m_shown; // what the chips and the menu show, to skip a rebuild
};

} // namespace vimek::gtk
