#pragma once

#include "model/PasswordPrompts.h"

#include <gtkmm/box.h>

#include <functional>
#include <optional>
#include <vector>

namespace vimek {
class Browser;
}

namespace vimek::gtk {

// Below a focused sign-in field: a row per saved login of the site (a click fills it), or
// for a sign-up field the strong password it fills. The keyboard stays in the field: the
// page card under it hands the menu's keys over, Down and Up walk the rows, Return fills
// the chosen one, Escape closes it.
class FillMenuView final : public Gtk::Box {
public:
    explicit FillMenuView(Browser& browser);

    void show(const std::optional<FillMenu>& menu);
    // A key pressed while the menu is shown; true when the menu took it (the page then
    // never sees it). Return without a chosen row stays the page's.
    bool pressKey(unsigned key);
    // Never nearer the page's left edge than this.
    static constexpr int minimumX = 8;
    static constexpr int width = 280;

private:
    void addRow(const std::string& icon, const std::string& title, const std::string& sub, std::function<void()> action);
    void choose(int row);

    Browser& m_browser;
    std::optional<FillMenu> m_menu;
    std::vector<Gtk::Widget*> m_rows;
    std::vector<std::function<void()>> m_actions;
    // The row Down and Up reached; -1 before the first Down.
    int m_chosen = -1;
};

} // namespace vimek::gtk
