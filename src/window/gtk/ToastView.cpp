#include "window/gtk/ToastView.h"

#include "model/Browser.h"

#include <algorithm>

namespace vimek::gtk {

ToastText::ToastText()
    : Glib::ObjectBase("VimekToastText")
{
}

void ToastText::measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural,
    int& minimumBaseline, int& naturalBaseline) const
{
    Gtk::Label::measure_vfunc(orientation, forSize, minimum, natural, minimumBaseline, naturalBaseline);
    if (orientation != Gtk::Orientation::HORIZONTAL || forSize >= 0 || natural <= minimum)
        return;
    // A wrapped label asks for the widest it may grow, however short its lines come out
    // there: a message broken before a long word left the pill a word's width wider than
    // its text. The narrowest width that keeps the text on as many lines is what it needs.
    int leastHeight = 0, height = 0, unused = -1;
    Gtk::Label::measure_vfunc(Gtk::Orientation::VERTICAL, natural, leastHeight, height, unused, unused);
    int leastWidth = 0, snug = 0;
    Gtk::Label::measure_vfunc(Gtk::Orientation::HORIZONTAL, height, leastWidth, snug, unused, unused);
    natural = std::max(minimum, std::min(natural, snug));
}

ToastView::ToastView(Browser& browser)
    : Gtk::Box(Gtk::Orientation::HORIZONTAL, 12)
    , m_browser(browser)
{
    add_css_class("vimek-toast");
    set_halign(Gtk::Align::CENTER);
    set_valign(Gtk::Align::END);
    set_margin_bottom(22);
    m_text.set_wrap(true);
    m_text.set_wrap_mode(Pango::WrapMode::WORD_CHAR);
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
