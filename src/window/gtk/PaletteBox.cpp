#include "window/gtk/PaletteBox.h"

#include "model/Browser.h"
#include "model/Overlay.h"

#include <gtkmm/eventcontrollerkey.h>

namespace vimek::gtk {

PaletteBox::PaletteBox(Browser& browser)
    : Gtk::Box(Gtk::Orientation::VERTICAL)
    , m_browser(browser)
{
    add_css_class("vimek-palette");
    set_halign(Gtk::Align::CENTER);
    set_valign(Gtk::Align::START);
    set_margin_top(80);
    set_size_request(560, -1);
    m_field.set_hexpand(true);
    append(m_field);
    m_field.signal_activate().connect([this] { choose(m_field.get_text()); });
    auto keys = Gtk::EventControllerKey::create();
    keys->signal_key_pressed().connect(
        [this](guint key, guint, Gdk::ModifierType) {
            if (key != GDK_KEY_Escape)
                return false;
            m_browser.setOverlay(std::nullopt);
            return true;
        },
        false);
    add_controller(keys);
    m_changed = m_browser.signalChanged().connect([this] {
        if (m_browser.overlay() != m_shown)
            update();
    });
    update();
}

PaletteBox::~PaletteBox() { m_changed.disconnect(); }

void PaletteBox::update()
{
    m_shown = m_browser.overlay();
    set_visible(m_shown.has_value());
    if (!m_shown)
        return;
    auto mode = &m_shown->mode;
    Tab* current = m_browser.activeTab();
    m_field.set_placeholder_text(*mode == PaletteMode::NewTab ? "Search or enter address for a new tab" : "Search or enter address");
    m_field.set_text(*mode == PaletteMode::Address && current ? current->record().url : "");
    m_field.grab_focus();
    m_field.select_region(0, -1);
}

void PaletteBox::choose(const Glib::ustring& text)
{
    // Typed text has one way in: the window model's, which also notes an address it made
    // https and takes over a page that was preloaded for it.
    auto mode = m_browser.overlay() ? m_browser.overlay()->mode : PaletteMode::Search;
    m_browser.openURL(std::string(text), mode == PaletteMode::Address ? NewTab::No : NewTab::Yes);
}

} // namespace vimek::gtk
