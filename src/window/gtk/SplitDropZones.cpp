/*
 * Turns a tab id dragged over the page into a split. Two labelled halves sit side by side under a
 * single drop target, and pointer events and the arrival of the dragged text both run through
 * sideFor() and setSide(), so the lit half follows whichever came last. A drop reads the id once
 * more, takes the side from the drop position and opens the tab from an idle callback. Apart from
 * that, the browser's change signal drives sync(), which shows or hides the whole widget.
 */
#include "window/gtk/SplitDropZones.h"

#include "model/Browser.h"
#include "sidebar/gtk/SidebarIcons.h"
#include "ui/gtk/Accessibility.h"
#include "window/SplitDrop.h"
#include "window/SplitGeometry.h"

#include <glibmm/main.h>
#include <gtkmm/label.h>

#include <sigc++/adaptors/track_obj.h>

namespace vimek::gtk {

namespace {

// Empty both while the text has not arrived and when it does not parse as an id; callers cannot
// tell the two apart. Whether a tab with that id exists is not looked up here.
std::optional<Uuid> draggedTab(const Glib::RefPtr<Gtk::DropTarget>& target)
{
    const GValue* value = gtk_drop_target_get_value(target->gobj());
    if (!value || !G_VALUE_HOLDS_STRING(value))
        return std::nullopt;
    const char* text = g_value_get_string(value);
    return text ? Uuid::parse(text) : std::nullopt;
}

void fillZone(Gtk::Box& zone, const char* symbol, const char* title)
{
    zone.add_css_class("vimek-drop-zone");
    zone.set_hexpand(true);
    zone.set_vexpand(true);
    auto* label = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 6);
    label->add_css_class("vimek-drop-label");
    label->set_halign(Gtk::Align::CENTER);
    label->set_valign(Gtk::Align::CENTER);
    label->set_hexpand(true);
    auto* icon = makeSymbolImage(symbol, 13);
    hideFromAccessibility(*icon);
    label->append(*icon);
    label->append(*Gtk::make_managed<Gtk::Label>(title));
    zone.append(*label);
    setAccessibleLabel(zone, title);
}

} // namespace

SplitDropZones::SplitDropZones(Browser& browser)
    : Gtk::Box(Gtk::Orientation::HORIZONTAL, 8)
    , m_browser(browser)
{
    add_css_class("vimek-drop-zones");
    set_margin(10);
    set_hexpand(true);
    set_vexpand(true);
    fillZone(m_leftZone, "rectangle.lefthalf.inset.filled", "Open on the left");
    fillZone(m_rightZone, "rectangle.righthalf.inset.filled", "Open on the right");
    append(m_leftZone);
    append(m_rightZone);

    // The text is read while the drag hovers, so that only a tab's id lights a zone.
    m_target = Gtk::DropTarget::create(G_TYPE_STRING, Gdk::DragAction::MOVE);
    m_target->set_preload(true);
    m_target->signal_enter().connect(
        [this](double x, double) {
            // Kept for the value handler below, which gets no coordinates: if the text lands while
            // the pointer rests, this is the only record of where it is.
            m_lastX = x;
            setSide(sideFor(x));
            return m_side ? Gdk::DragAction::MOVE : Gdk::DragAction(0);
        },
        false);
    m_target->signal_motion().connect(
        [this](double x, double) {
            m_lastX = x;
            setSide(sideFor(x));
            return m_side ? Gdk::DragAction::MOVE : Gdk::DragAction(0);
        },
        false);
    m_target->property_value().signal_changed().connect([this] {
        // The text arrives after the pointer entered: a tab lights its side, anything else
        // is turned away.
        if (!m_target->get_current_drop())
            return;
        // The value also changes when a drop ends and it is cleared, so this point is reached only
        // while a drop is in progress.
        setSide(sideFor(m_lastX));
        if (!m_side)
            m_target->reject();
    });
    m_target->signal_leave().connect([this] { setSide(std::nullopt); });
    m_target->signal_drop().connect(
        [this](const Glib::ValueBase&, double x, double) {
            auto id = draggedTab(m_target);
            setSide(std::nullopt);
            if (!id)
                return false;
            // Taken from the drop's own position, as the highlight was cleared just above.
            Side side = SplitGeometry::dropSide(x, get_width());
            // Opened once the toolkit has finished the drop, which may take these zones away.
            std::weak_ptr<Browser> weak = m_browser.weak_from_this();
            // Captures the weak pointer, the id and the side by value and not `this`, since the
            // zones may be gone when it runs. If the browser is gone too, nothing happens.
            Glib::signal_idle().connect_once([weak, tabID = *id, side] {
                if (auto b = weak.lock())
                    dropTabOnPage(*b, tabID, side);
            });
            return true;
        },
        false);
    add_controller(m_target);

    m_changed = m_browser.signalChanged().connect(sigc::track_obj([this] { sync(); }, *this));
    // The signal tells only of later changes, so the first state is set by hand.
    sync();
}

SplitDropZones::~SplitDropZones() { m_changed.disconnect(); }

std::optional<int> SplitDropZones::sideFor(double x) const
{
    if (!draggedTab(m_target))
        return std::nullopt;
    return SplitGeometry::dropSide(x, get_width()) == Side::Left ? -1 : 1;
}

void SplitDropZones::setSide(std::optional<int> side)
{
    if (side == m_side)
        return;
    m_side = side;
    // An empty `side` equals neither -1 nor 1, so passing none takes the highlight off both
    // halves.
    for (auto [zone, s] : {std::pair{&m_leftZone, -1}, std::pair{&m_rightZone, 1}}) {
        if (side == s)
            zone->add_css_class("vimek-active");
        else
            zone->remove_css_class("vimek-active");
    }
}

void SplitDropZones::sync()
{
    // Hidden, the zones take no drops, so a tab dragged onto the page goes nowhere.
    bool shown = splitDropZonesShown(m_browser);
    // Cleared before hiding, so the zones do not come back with a half still lit from an earlier
    // drag.
    if (!shown)
        setSide(std::nullopt);
    set_visible(shown);
}

} // namespace vimek::gtk
