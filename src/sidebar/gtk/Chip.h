#pragma once

#include "sidebar/gtk/FaviconView.h"
#include "sidebar/gtk/TabMenuPopover.h"

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/label.h>

namespace vimek {

class Browser;
class Tab;

// One tab of the tabs-on-top strip: icon, title and, while current or hovered, a close
// button, on a fixed 190 by 30 plate. A click selects the tab; it carries the tab menu,
// drags its tab and takes dropped tabs before itself. It follows its own tab by itself;
// the strip calls update() when the window's current tab changed.
class Chip final : public Gtk::Box {
public:
    Chip(Browser& browser, Tab& tab);
    ~Chip() override;

    Tab& tab() const { return m_tab; }
    void update();
    bool isSelected() const;

    // For tests: the chip's parts and what a pointer does.
    Gtk::Label& titleLabel() { return m_title; }
    Gtk::Button& closeButton() { return m_close; }
    void setHover(bool hover);
    void click();

    static constexpr int width = 190;
    static constexpr int height = 30;

private:
    Browser& m_browser;
    Tab& m_tab;
    bool m_hover = false;
    FaviconView m_favicon;
    Gtk::Label m_title;
    Gtk::Button m_close;
    TabMenuPopover m_menu;
    sigc::connection m_tabChanged;
    sigc::connection m_enter;
    sigc::connection m_leave;
};

} // namespace vimek
