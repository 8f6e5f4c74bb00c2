#pragma once

#include "settings/ShortcutList.h"

#include <gtkmm/box.h>
#include <gtkmm/label.h>
#include <gtkmm/searchentry.h>
#include <gtkmm/window.h>

#include <functional>
#include <vector>

namespace vimek {
class Settings;
}

namespace vimek::gtk {

// The searchable list of every keyboard shortcut, read from the main menu each time it is
// drawn. In the settings it is one page; standalone it is the Keyboard Shortcuts window's
// content, with its own heading.
class ShortcutListView : public Gtk::Box {
public:
    using MenuSource = std::function<std::vector<ShortcutMenu>()>;
    ShortcutListView(bool standalone, MenuSource menu, Settings& settings);

    void focusSearch() { m_search.grab_focus(); }
    // Esc in the search field empties it, and then runs this (the window closes).
    std::function<void()> onEscape;

private:
    void rebuild();

    MenuSource m_menu;
    Settings& m_settings;
    Gtk::SearchEntry m_search;
    Gtk::Box m_groups {Gtk::Orientation::VERTICAL, 18};
};

// Shows the Keyboard Shortcuts window, or closes it when it is on screen; the window is
// made once and kept while hidden.
void toggleShortcutsWindow(ShortcutListView::MenuSource menu, Settings& settings);

} // namespace vimek::gtk
