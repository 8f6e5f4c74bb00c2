#pragma once

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/label.h>

#include <string>

namespace vimek::gtk {

// The frame of a bar across the top of the page: an icon, a headline with a line under it,
// and the bar's buttons at the trailing end. While it shows, its primary button is the
// window's default, so Return chooses it.
class PageBar : public Gtk::Box {
protected:
    PageBar(const char* cssClass, const char* iconName, int textGap);

    // Appends `button` after the ones before it; `style` is a CSS class or empty.
    void addButton(Gtk::Button& button, const std::string& label, const char* style = nullptr);
    static void setButtonLabel(Gtk::Button& button, const std::string& label);
    // Shows the bar, leaving the keyboard where it is; `primary` is its main button.
    void reveal(Gtk::Button& primary);
    // Hides the bar and gives the window's default back.
    void withdraw(Gtk::Button& primary);

    Gtk::Label m_headline;
    Gtk::Label m_detail;
};

} // namespace vimek::gtk
