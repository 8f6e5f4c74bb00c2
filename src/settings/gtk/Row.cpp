/*
 * Lays out one settings row: a title with an optional hint under it on the left, and the caller's
 * control on the right. The first row made with a display present also installs the style sheet
 * the rows share.
 */
#include "settings/gtk/Row.h"

#include <gdkmm/display.h>
#include <gtkmm/cssprovider.h>
#include <gtkmm/stylecontext.h>

namespace vimek::gtk {

namespace {

void installRowStyle()
{
    // The flag is set after the display check, so a call without a display leaves it false and a
    // later row tries again.
    static bool installed = false;
    auto display = Gdk::Display::get_default();
    if (installed || !display)
        return;
    installed = true;
    auto provider = Gtk::CssProvider::create();
    provider->load_from_data(".vimek-settings-row { min-height: 50px; padding: 11px 0; }"
                             ".vimek-settings-row-title { font-size: 13pt; font-weight: 500; }"
                             ".vimek-settings-row-hint { font-size: 11.5pt; opacity: 0.6; }");
    Gtk::StyleContext::add_provider_for_display(display, provider, GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
}

} // namespace

Row::Row(const std::string& title, const std::optional<std::string>& hint, Gtk::Widget& control)
    : Gtk::Box(Gtk::Orientation::HORIZONTAL, 24)
    , m_title(title)
{
    installRowStyle();
    add_css_class("vimek-settings-row");
    m_title.add_css_class("vimek-settings-row-title");
    m_title.set_xalign(0);
    m_text.append(m_title);
    if (hint) {
        auto* label = Gtk::make_managed<Gtk::Label>(*hint);
        label->add_css_class("vimek-settings-row-hint");
        label->set_xalign(0);
        label->set_wrap(true);
        // Caps the natural width, so a long hint wraps instead of widening the row.
        label->set_max_width_chars(40);
        m_text.append(*label);
    }
    // The text takes the spare width, which pushes the control to the far edge.
    m_text.set_hexpand(true);
    m_text.set_valign(Gtk::Align::CENTER);
    append(m_text);
    control.set_valign(Gtk::Align::CENTER);
    control.set_halign(Gtk::Align::END);
    append(control);
}

} // namespace vimek::gtk
