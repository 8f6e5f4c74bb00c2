/*
 * Mirrors the browser's overlay state in a text field. Escape and outside presses don't hide the
 * box themselves: they clear the overlay in the browser, and update() follows once the change
 * signal finds it different from m_shown. Return passes the text to choose(), which picks the
 * current or a new tab by the overlay's mode.
 */
#include "window/gtk/PaletteBox.h"

#include "model/Browser.h"
#include "model/Overlay.h"

#include <gtkmm/eventcontrollerkey.h>
#include <gtkmm/gestureclick.h>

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
    gtk_accessible_update_property(GTK_ACCESSIBLE(m_field.gobj()), GTK_ACCESSIBLE_PROPERTY_LABEL, "Search or enter address", -1);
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
        // A signal that leaves the overlay as it was must not run update(), which would overwrite
        // the text being typed.
        if (m_browser.overlay() != m_shown)
            update();
    });
    update();
}

PaletteBox::~PaletteBox() { m_changed.disconnect(); }

void PaletteBox::closeOnPressesOutside(Gtk::Widget& area)
{
    auto press = Gtk::GestureClick::create();
    press->set_button(0);
    press->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
    // The gesture is captured as a raw pointer: a RefPtr held by its own signal handler would be a
    // cycle that keeps it alive.
    press->signal_pressed().connect([this, &area, gesture = press.get()](int, double x, double y) {
        gesture->set_state(Gtk::EventSequenceState::DENIED);
        if (!m_browser.overlay() || !get_visible())
            return;
        // The press comes in the area's coordinates, while contains() expects the palette's own.
        double px = 0, py = 0;
        if (area.translate_coordinates(*this, x, y, px, py) && contains(px, py))
            return;
        m_browser.setOverlay(std::nullopt);
    });
    area.add_controller(press);
}

void PaletteBox::update()
{
    // Focus is read before set_visible(), because hiding the box makes GTK move the focus out of
    // it and hadFocus would come out false.
    GtkRoot* root = gtk_widget_get_root(GTK_WIDGET(gobj()));
    GtkWidget* focus = root ? gtk_root_get_focus(root) : nullptr;
    bool hadFocus = focus && (focus == GTK_WIDGET(gobj()) || gtk_widget_is_ancestor(focus, GTK_WIDGET(gobj())));
    m_shown = m_browser.overlay();
    set_visible(m_shown.has_value());
    if (!m_shown) {
        // Closed without a choice (Escape, a press elsewhere): the keys go back to the page,
        // not to whatever control GTK finds next.
        if (hadFocus)
            m_browser.focusActivePage();
        return;
    }
    auto mode = &m_shown->mode;
    Tab* current = m_browser.activeTab();
    m_field.set_placeholder_text(*mode == PaletteMode::NewTab ? "Search or enter address for a new tab" : "Search or enter address");
    m_field.set_text(*mode == PaletteMode::Address && current ? current->record().url : "");
    m_field.grab_focus();
    // With everything selected, the first typed key replaces the address filled in.
    m_field.select_region(0, -1);
}

void PaletteBox::choose(const Glib::ustring& text)
{
    // Typed text has one way in: the window model's, which also notes an address it made
    // https and takes over a page that was preloaded for it.
    auto mode = m_browser.overlay() ? m_browser.overlay()->mode : PaletteMode::Search;
    // Only address mode reuses the current tab. With no overlay the mode falls back to Search, so
    // the text opens in a new tab.
    m_browser.openURL(std::string(text), mode == PaletteMode::Address ? NewTab::No : NewTab::Yes);
}

} // namespace vimek::gtk
