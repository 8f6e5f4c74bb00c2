#pragma once

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/label.h>

#include "ui/gtk/WrapBox.h"

#include <string>

namespace vimek::gtk {

// The frame of a bar across the top of the page: an icon, a headline with a line under it,
// and the bar's buttons at the trailing end. It stands in its own room above the page, never
// over it. Where the page is narrow its text wraps and its buttons go on a line under it.
// While it shows, its primary button is the window's default, so Return chooses it.
class PageBar : public Gtk::Box {
public:
    ~PageBar() override;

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

private:
    Gtk::Box m_lead{Gtk::Orientation::HORIZONTAL, 12};
    Gtk::Box m_buttons{Gtk::Orientation::HORIZONTAL, 12};
    // Goes before the groups it holds, and lets them go.
    WrapBox m_wrap{12, 8};
};

} // namespace vimek::gtk
