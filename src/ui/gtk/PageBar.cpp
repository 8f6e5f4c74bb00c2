#include "ui/gtk/PageBar.h"

#include "ui/gtk/Accessibility.h"

#include <gtkmm/image.h>
#include <gtkmm/window.h>

namespace vimek::gtk {

PageBar::PageBar(const char* cssClass, const char* iconName, int textGap)
    : Gtk::Box(Gtk::Orientation::HORIZONTAL, 12)
{
    add_css_class(cssClass);
    set_halign(Gtk::Align::FILL);
    set_valign(Gtk::Align::START);
    set_margin(10);
    set_size_request(-1, 52);

    auto* icon = Gtk::make_managed<Gtk::Image>();
    icon->set_from_icon_name(iconName);
    icon->add_css_class("dim-label");
    hideFromAccessibility(*icon);
    icon->set_valign(Gtk::Align::CENTER);
    m_lead.append(*icon);

    auto* texts = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 1);
    m_headline.set_xalign(0);
    m_headline.add_css_class("heading");
    m_detail.set_xalign(0);
    m_detail.add_css_class("dim-label");
    for (auto* text : {&m_headline, &m_detail}) {
        text->set_wrap(true);
        text->set_wrap_mode(Pango::WrapMode::WORD_CHAR);
        text->set_natural_wrap_mode(Gtk::NaturalWrapMode::WORD);
    }
    texts->append(m_headline);
    texts->append(m_detail);
    texts->set_hexpand(true);
    texts->set_margin_end(textGap);
    texts->set_valign(Gtk::Align::CENTER);
    m_lead.append(*texts);
    m_lead.set_hexpand(true);
    m_buttons.set_valign(Gtk::Align::CENTER);
    m_wrap.append(m_lead);
    m_wrap.append(m_buttons);
    m_wrap.set_hexpand(true);
    m_wrap.set_valign(Gtk::Align::CENTER);
    append(m_wrap);
    set_visible(false);
}

PageBar::~PageBar()
{
    // A bar that goes with its window while it shows must not leave one of its buttons as
    // the window's default: the window would reach for it after it is gone.
    auto* window = dynamic_cast<Gtk::Window*>(get_root());
    if (auto* chosen = window ? window->get_default_widget() : nullptr; chosen && chosen->is_ancestor(*this))
        window->unset_default_widget();
}

void PageBar::addButton(Gtk::Button& button, const std::string& label, const char* style)
{
    if (style)
        button.add_css_class(style);
    setButtonLabel(button, label);
    m_buttons.append(button);
}

void PageBar::setButtonLabel(Gtk::Button& button, const std::string& label)
{
    if (label.empty())
        return;
    button.set_label(label);
    setAccessibleLabel(button, label);
}

void PageBar::reveal(Gtk::Button&)
{
    // A bar offers; it never takes the keyboard from the page, nor is its main button the
    // window's default: a Return or Space the user meant for the page (one the page lets
    // pass) would otherwise choose for them. Return presses a bar's button once the user
    // moved the keyboard to it.
    set_visible(true);
}

void PageBar::withdraw(Gtk::Button& primary)
{
    set_visible(false);
    auto* window = dynamic_cast<Gtk::Window*>(get_root());
    if (window && window->get_default_widget() == &primary)
        window->unset_default_widget();
}

} // namespace vimek::gtk
