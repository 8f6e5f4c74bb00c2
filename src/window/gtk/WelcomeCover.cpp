#include "window/gtk/WelcomeCover.h"

#include "model/Browser.h"

#include <gtkmm/windowcontrols.h>
#include <gtkmm/windowhandle.h>
#include <gtkmm/overlay.h>

namespace vimek::gtk {

WelcomeCover::WelcomeCover(Browser& browser, std::function<Gtk::Widget*(Browser&)> make, Gtk::Widget& covered)
    : m_browser(browser)
    , m_make(std::move(make))
    , m_covered(covered)
{
    set_transition_type(Gtk::RevealerTransitionType::CROSSFADE);
    set_transition_duration(250);
    set_hexpand(true);
    set_vexpand(true);
    set_visible(false);
    property_child_revealed().signal_changed().connect([this] {
        // Faded out: the tour goes with its state, and the window takes input again.
        if (!get_reveal_child() && !get_child_revealed()) {
            unset_child();
            set_visible(false);
        }
    });
    m_changed = m_browser.signalChanged().connect([this] { update(); });
    update();
}

WelcomeCover::~WelcomeCover() { m_changed.disconnect(); }

void WelcomeCover::update()
{
    const auto& page = m_browser.page();
    const bool wanted = page && page->kind == InternalPage::Kind::Welcome && m_make;
    if (wanted == get_reveal_child())
        return;
    if (!wanted) {
        m_covered.set_visible(true);
        set_reveal_child(false);
        return;
    }
    Gtk::Widget* tour = m_make(m_browser);
    if (!tour)
        return;
    // The window shows only the tour: its column, toolbar and page are put away meanwhile,
    // so neither the pointer, the keys nor a screen reader reach them.
    m_covered.set_visible(false);
    // The tour fills the window up to its top edge: dragging its backdrop moves the window,
    // and the desktop's window buttons stay in their corner.
    auto* frame = Gtk::make_managed<Gtk::Overlay>();
    auto* handle = Gtk::make_managed<Gtk::WindowHandle>();
    handle->set_child(*tour);
    frame->set_child(*handle);
    auto* controls = Gtk::make_managed<Gtk::WindowControls>(Gtk::PackType::END);
    controls->set_halign(Gtk::Align::END);
    controls->set_valign(Gtk::Align::START);
    controls->set_margin(8);
    frame->add_overlay(*controls);
    set_child(*frame);
    set_visible(true);
    set_reveal_child(true);
    tour->grab_focus();
}

} // namespace vimek::gtk
