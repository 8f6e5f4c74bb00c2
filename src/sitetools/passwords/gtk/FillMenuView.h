#pragma once

#include "model/PasswordPrompts.h"

#include <gtkmm/box.h>

#include <optional>

namespace vimek {
class Browser;
}

namespace vimek::gtk {

// Below a focused sign-in field: a row per saved login of the site (a click fills it), or
// for a sign-up field the strong password it fills. The page card under it
// closes it on Escape.
class FillMenuView final : public Gtk::Box {
public:
    explicit FillMenuView(Browser& browser);

    void show(const std::optional<FillMenu>& menu);
    // Never nearer the page's left edge than this.
    static constexpr int minimumX = 8;
    static constexpr int width = 280;

private:
    void addRow(const std::string& icon, const std::string& title, const std::string& sub, std::function<void()> action);

    Browser& m_browser;
    std::optional<FillMenu> m_menu;
};

} // namespace vimek::gtk
