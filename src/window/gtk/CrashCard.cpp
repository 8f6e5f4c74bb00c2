/*
 * Builds the card once, hidden, and lets show() switch it on and off. show() also keeps the tab
 * that the Reload handler works on, and makes Reload the window's default widget for as long as
 * the card is up.
 */
#include "window/gtk/CrashCard.h"

#include "tab/Tab.h"
#include "ui/gtk/Accessibility.h"

#include <gtkmm/image.h>
#include <gtkmm/label.h>
#include <gtkmm/window.h>

namespace vimek::gtk {

namespace {

constexpr const char* title = "This page stopped";
constexpr const char* explanation
    = "Your tab, its place in the column and the rest of your session are safe. Reload to pick up where you were.";

} // namespace

CrashCard::CrashCard()
    : Gtk::Box(Gtk::Orientation::VERTICAL, 10)
{
    add_css_class("vimek-crash-card");
    set_halign(Gtk::Align::FILL);
    set_valign(Gtk::Align::FILL);
    set_hexpand(true);
    set_vexpand(true);
    // The card reads as one element: its title and explanation, then its button.
    setAccessibleLabel(*this, title);
    setAccessibleDescription(*this, explanation);

    auto* inner = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 10);
    inner->set_halign(Gtk::Align::CENTER);
    inner->set_valign(Gtk::Align::CENTER);
    inner->set_vexpand(true);

    auto* icon = Gtk::make_managed<Gtk::Image>();
    icon->set_from_icon_name("weather-clear-night-symbolic");
    icon->set_pixel_size(26);
    icon->add_css_class("dim-label");
    hideFromAccessibility(*icon);
    inner->append(*icon);

    auto* heading = Gtk::make_managed<Gtk::Label>(title);
    heading->add_css_class("vimek-crash-title");
    inner->append(*heading);

    auto* text = Gtk::make_managed<Gtk::Label>(explanation);
    text->add_css_class("dim-label");
    text->set_wrap(true);
    text->set_justify(Gtk::Justification::CENTER);
    text->set_max_width_chars(48);
    text->set_size_request(330, -1);
    inner->append(*text);

    m_reload.set_label("Reload");
    setAccessibleLabel(m_reload, "Reload");
    m_reload.add_css_class("suggested-action");
    m_reload.set_halign(Gtk::Align::CENTER);
    m_reload.set_margin_top(4);
    m_reload.signal_clicked().connect([this] {
        // The tab is null whenever show() last hid the card, so a click then does nothing.
        if (m_tab)
            m_tab->reloadIfCrashed();
    });
    inner->append(m_reload);
    append(*inner);
    set_visible(false);
}

void CrashCard::show(Tab* tab)
{
    const bool shown = tab && tab->crashed();
    // Set before the early return: going from one crashed tab straight to another leaves the
    // visibility alone, yet Reload must now act on the new tab.
    m_tab = shown ? tab : nullptr;
    if (shown == get_visible())
        return;
    // Visible first, since a hidden widget cannot take the focus below.
    set_visible(shown);
    auto* window = dynamic_cast<Gtk::Window*>(get_root());
    // Outside a window there is no default widget to set; the card's visibility has changed all
    // the same.
    if (!window)
        return;
    if (shown) {
        window->set_default_widget(m_reload);
        m_reload.grab_focus();
    } else if (window->get_default_widget() == &m_reload) {
        // Cleared only while it is still Reload, so a default that another widget has set since is
        // kept.
        window->unset_default_widget();
    }
}

} // namespace vimek::gtk
