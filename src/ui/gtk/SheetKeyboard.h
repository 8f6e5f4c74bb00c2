#pragma once

#include <gtkmm/eventcontrollerkey.h>
#include <gtkmm/widget.h>

#include <sigc++/connection.h>

namespace vimek::gtk {

// The keyboard of a sheet laid over a window's content (a card on a dimmed backdrop).
// While the sheet is up it holds the keyboard: it takes it as it opens, also from a palette
// or menu that gives the keyboard back as it closes; a key pressed while the keyboard is
// somewhere behind the backdrop brings it to the sheet instead of acting there; and Tab
// goes round the card's controls, also when a web page in the card hands the keyboard on
// past its last link. When the sheet closes the keyboard goes back to where it was before,
// unless it has moved on by then.
class SheetKeyboard {
public:
    // `sheet` is the whole layer, backdrop included; Tab goes round the controls of `card`.
    SheetKeyboard(Gtk::Widget& sheet, Gtk::Widget& card);
    ~SheetKeyboard();
    SheetKeyboard(const SheetKeyboard&) = delete;
    SheetKeyboard& operator=(const SheetKeyboard&) = delete;

    // The sheet is shown: `start` takes the keyboard.
    void opened(Gtk::Widget& start);
    // The sheet is hidden. False when the keyboard had nowhere to go back to (it was in a
    // menu that is gone) and is nowhere: the owner then gives it to where the action leads.
    bool closed();

private:
    bool holds(GtkWidget* focus) const;
    bool cycle(bool forward);
    void forgetBefore();
    void focusMoved();

    Gtk::Widget& m_sheet;
    Gtk::Widget& m_card;
    Gtk::Widget* m_start = nullptr;
    GtkWidget* m_before = nullptr;
    GtkWidget* m_window = nullptr;
    Glib::RefPtr<Gtk::EventControllerKey> m_guard;
    gulong m_focusWatch = 0;
    // The direction of the Tab key pressed last while the sheet is up (0 for any other key),
    // and whether the keyboard was in the sheet until the latest move.
    int m_lastTab = 0;
    bool m_wasInside = false;
    sigc::connection m_settle;
    sigc::connection m_pull;
};

} // namespace vimek::gtk
