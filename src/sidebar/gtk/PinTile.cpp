/*
 * Draws a pinned or favorite tab's tile and keeps its look in step with the tab, the pointer and
 * the browser's current tab. Hover events and the tab's change signal both end in update(), which
 * sets the CSS classes, the badge and the target scale. The animator then moves towards that
 * target and asks for redraws, and snapshot_vfunc() paints the tile at the scale reached so far.
 */
#include "sidebar/gtk/PinTile.h"

#include "model/Browser.h"

#include <sigc++/adaptors/track_obj.h>
#include "sidebar/SidebarTexts.h"
#include "sidebar/TabDrop.h"
#include "sidebar/gtk/SidebarIcons.h"
#include "sidebar/gtk/TabDragAndDrop.h"
#include "ui/gtk/HoverGrow.h"
#include "ui/gtk/TooltipText.h"

#include <gtkmm/eventcontrollermotion.h>
#include <gtkmm/gestureclick.h>
#include <gtkmm/snapshot.h>

namespace vimek {

PinTile::PinTile(Browser& browser, Tab& tab, int height)
    : Gtk::Box(Gtk::Orientation::HORIZONTAL)
    , m_browser(browser)
    , m_tab(tab)
    , m_favicon(tab, browser.settings(), 18)
    , m_menu(*this, browser, tab.id())
{
    add_css_class("vimek-pin-tile");
    set_size_request(44, height);
    set_hexpand(true);
    m_overlay.set_child(m_favicon);
    m_overlay.set_hexpand(true);
    m_overlay.set_halign(Gtk::Align::CENTER);
    m_overlay.set_valign(Gtk::Align::CENTER);
    m_badge.add_css_class("vimek-tile-badge");
    m_badge.set_halign(Gtk::Align::END);
    m_badge.set_valign(Gtk::Align::START);
    // The badge lies over the icon, so it is kept from being the pointer's target itself.
    m_badge.set_can_target(false);
    m_overlay.add_overlay(m_badge);
    append(m_overlay);

    auto click = Gtk::GestureClick::create();
    click->set_button(GDK_BUTTON_PRIMARY);
    // Plain click would name the gesture declared just above, so this-> is needed to reach the
    // method.
    click->signal_released().connect([this](int, double, double) { this->click(); });
    add_controller(click);
    auto motion = Gtk::EventControllerMotion::create();
    motion->signal_enter().connect([this](double, double) { setHover(true); });
    motion->signal_leave().connect([this] { setHover(false); });
    add_controller(motion);

    addTabDragSource(*this, browser, tab.id());
    addTabDropTarget(*this, browser, [this](const std::string& text) {
        performTabDrop(m_browser, TabDrop::onTile(m_tab), text);
    });
    m_tabChanged = tab.changed().connect(sigc::track_obj([this] { update(); }, *this));
    update();
}

bool PinTile::isActive() const
{
    // There may be no active tab, in which case no tile is the current one.
    Tab* current = m_browser.activeTab();
    return current && current->id() == m_tab.id();
}

void PinTile::setHover(bool hover)
{
    m_hover = hover;
    update();
}

void PinTile::snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot)
{
    // Grows about its centre.
    gtk::snapshotScaled(*this, snapshot, m_scale.value(), [&] { Gtk::Box::snapshot_vfunc(snapshot); });
}

void PinTile::click()
{
    bool active = isActive();
    // A wandered pin that is not current is only selected, where it stands; it takes another
    // click, now on the active tile, to go back to its pinned page.
    if (active && m_tab.isAwayFromPinnedHome())
        m_browser.backToPinnedPage(m_tab);
    else
        m_browser.selectTab(m_tab);
}

void PinTile::update()
{
    bool active = isActive();
    if (active)
        add_css_class("selected");
    else
        remove_css_class("selected");
    // The current tile keeps its plate and size under the pointer.
    bool grown = m_hover && !active;
    if (grown)
        add_css_class("hover");
    else
        remove_css_class("hover");
    double scale = grown ? hoverScale : 1.0;
    // The target is compared, not the present value: an update arriving halfway, say at 1.01 on
    // the way to 1.03, then leaves the running animation alone instead of starting it again.
    if (m_scale.target() != scale)
        m_scale.animateTo(scale, themeSpring);
    // Sound comes before wandering, so a playing pin that has left its page shows the note and
    // gets its dot once it falls silent.
    if (m_tab.playing()) {
        m_badge.set_text("♪");
        m_badge.remove_css_class("away");
        m_badge.set_visible(true);
    } else if (m_tab.isAwayFromPinnedHome()) {
        m_badge.set_text("●");
        m_badge.add_css_class("away");
        m_badge.set_visible(true);
    } else {
        m_badge.set_visible(false);
    }
    std::string help = pinTileHelp(m_tab);
    setTooltip(*this, help);
    setAccessibleLabel(*this, rowTitle(m_tab));
    m_favicon.update();
}

} // namespace vimek
