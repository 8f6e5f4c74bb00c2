#include "window/gtk/ToastView.h"

#include "model/Browser.h"

namespace vimek::gtk {

ToastView::ToastView(Browser& browser)
    : Gtk::Box(Gtk::Orientation::HORIZONTAL, 12)
    , m_browser(browser)
{
    add_css_class("vimek-toast");
    set_halign(Gtk::Align::CENTER);
    set_valign(Gtk::Align::END);
    set_margin_bottom(22);
    m_text.set_wrap(true);
    m_text.set_lines(2);
    m_text.set_ellipsize(Pango::EllipsizeMode::END);
    m_text.set_max_width_chars(60);
    m_button.set_has_frame(false);
    m_button.set_valign(Gtk::Align::CENTER);
    append(m_text);
    append(m_button);
    m_button.signal_clicked().connect([this] { m_browser.pressToastButton(); });
    m_changed = m_browser.toastChanged().connect([this] { update(); });
    update();
}

ToastView::~ToastView() { m_changed.disconnect(); }

void ToastView::update()
{
    const auto& toast = m_browser.toast();
    const auto& action = m_browser.toastAction();
    set_visible(toast.has_value());
    m_text.set_text(toast.value_or(""));
    m_button.set_visible(action.has_value());
    if (action)
        m_button.set_label(action->title);
    if (action)
        add_css_class("vimek-with-action");
    else
        remove_css_class("vimek-with-action");
    // A toast without a button never stands between the user and the page.
    set_can_target(action.has_value());
}

} // namespace vimek::gtk
