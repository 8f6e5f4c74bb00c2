/*
 * Lays a close button over a page card and fades it with the pointer. setHover() starts the fade,
 * and a handler on the revealer hides it once the fade-out is over. show() stores the other tab's
 * id in m_other, which a click on the button hands to endSplit().
 */
#include "window/gtk/SplitPane.h"

#include "model/Browser.h"
#include "sidebar/gtk/SidebarIcons.h"
#include "ui/gtk/Accessibility.h"

#include <gtkmm/eventcontrollermotion.h>

namespace vimek::gtk {

namespace {

constexpr unsigned hoverMilliseconds = 120;

} // namespace

SplitPane::SplitPane(Browser& browser, const WindowContext& context)
    : m_browser(browser)
    , m_card(browser, context)
{
    set_hexpand(true);
    set_vexpand(true);
    set_child(m_card);

    m_close.set_child(*makeSymbolImage("xmark", 9));
    m_close.add_css_class("vimek-pane-close");
    m_close.set_tooltip_text("Close this pane");
    m_close.signal_clicked().connect([this] {
        // The tab of the other pane stays on screen as the current tab.
        auto keep = m_other;
        // Passes a local copy, so a show() reached from inside endSplit() can change m_other
        // without touching the argument.
        m_browser.endSplit(keep);
    });
    m_closeReveal.set_transition_type(Gtk::RevealerTransitionType::CROSSFADE);
    m_closeReveal.set_transition_duration(hoverMilliseconds);
    m_closeReveal.set_child(m_close);
    m_closeReveal.set_halign(Gtk::Align::END);
    m_closeReveal.set_valign(Gtk::Align::START);
    m_closeReveal.set_margin(8);
    m_closeReveal.set_reveal_child(false);
    m_closeReveal.set_visible(false);
    add_overlay(m_closeReveal);
    // Gone once faded out, so it takes no clicks and no focus while hidden.
    m_closeReveal.property_child_revealed().signal_changed().connect([this] {
        // Both tests are needed: if the pointer returns during the fade-out, reveal is on again
        // and the button has to stay.
        if (!m_closeReveal.get_reveal_child() && !m_closeReveal.get_child_revealed())
            m_closeReveal.set_visible(false);
    });

    auto motion = Gtk::EventControllerMotion::create();
    motion->signal_enter().connect([this](double, double) { setHover(true); });
    motion->signal_leave().connect([this] { setHover(false); });
    add_controller(motion);
}

void SplitPane::setHover(bool on)
{
    // Visible first, because a revealer that is not mapped skips its transition.
    if (on)
        m_closeReveal.set_visible(true);
    m_closeReveal.set_reveal_child(on);
}

void SplitPane::show(Tab* tab, Tab* other)
{
    // An id rather than the pointer, so nothing dangles if that tab is closed.
    m_other = other ? std::optional<Uuid>(other->id()) : std::nullopt;
    m_card.show(tab);
    if (tab) {
        // A custom title that is set but empty counts as none, and the display title is used.
        const auto& custom = tab->record().customTitle;
        std::string name = custom && !custom->empty() ? *custom : tab->displayTitle();
        setAccessibleLabel(m_close, "Close " + name + " pane");
    }
}

} // namespace vimek::gtk
