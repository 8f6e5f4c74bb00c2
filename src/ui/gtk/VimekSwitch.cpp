/*
 * Draws an on/off switch and ties it to a bound value. SwitchTrack holds the state, paints it and
 * turns clicks and keys into flips; VimekSwitch puts a label beside it and joins it to the
 * binding. A flip by the user goes through flip() and the flipped signal to the binding's setter,
 * while a change of the value comes back through setOn(), which sends no signal. That difference
 * keeps the two directions from feeding each other.
 */
#include "ui/gtk/VimekSwitch.h"

#include "ui/ButtonLook.h"
#include "ui/SwitchLook.h"
#include "ui/gtk/Accessibility.h"
#include "ui/gtk/Theme.h"
#include "ui/gtk/CairoShapes.h"

#include <gtkmm/eventcontrollerkey.h>
#include <gtkmm/gestureclick.h>
#include <gtkmm/snapshot.h>

#include <cmath>
#include <numbers>

namespace vimek::gtk {

namespace {

constexpr Curve switchSpring = Curve::spring(0.25, 0.8);

} // namespace

SwitchTrack::SwitchTrack()
    : Glib::ObjectBase("VimekSwitchTrack")
    , Gtk::Widget()
    , m_progress(*this, 0, [this] { queue_draw(); })
{
    add_css_class("vimek-switch");
    set_focusable(true);
    set_focus_on_click(false);
    g_object_set(gobj(), "accessible-role", GTK_ACCESSIBLE_ROLE_SWITCH, nullptr);

    auto click = Gtk::GestureClick::create();
    click->set_button(GDK_BUTTON_PRIMARY);
    click->signal_released().connect([this](int, double x, double y) {
        // A click counts only where it lands on the capsule, not its surroundings.
        if (x >= 0 && y >= 0 && x <= SwitchLook::width && y <= SwitchLook::height)
            flip();
    });
    add_controller(click);

    auto keys = Gtk::EventControllerKey::create();
    keys->signal_key_pressed().connect(
        [this](guint key, guint, Gdk::ModifierType) {
            if (key == GDK_KEY_space || key == GDK_KEY_Return || key == GDK_KEY_KP_Enter) {
                flip();
                return true;
            }
            return false;
        },
        false);
    add_controller(keys);
    updateAccessibleState();
}

SwitchTrack::~SwitchTrack() = default;

// Setting the state it already has does nothing, which also ends the round trip after a flip: the
// binding may announce the new value, and setOn() then finds it in place and leaves the running
// motion alone.
void SwitchTrack::setOn(bool on, Animate animate)
{
    if (on == m_on)
        return;
    m_on = on;
    if (animate == Animate::Yes)
        m_progress.animateTo(on ? 1 : 0, switchSpring);
    else
        m_progress.jumpTo(on ? 1 : 0);
    updateAccessibleState();
}

void SwitchTrack::flip()
{
    // A disabled switch (or one in a disabled container) does not flip.
    if (!is_sensitive())
        return;
    // The state changes before the signal goes out, so a listener that asks the track already sees
    // the new one.
    setOn(!m_on);
    m_flipped.emit(m_on);
}

double SwitchTrack::knobCentre() const
{
    return SwitchLook::knobCentre(m_progress.value());
}

void SwitchTrack::updateAccessibleState()
{
    gtk_accessible_update_state(GTK_ACCESSIBLE(gobj()), GTK_ACCESSIBLE_STATE_CHECKED,
        m_on ? GTK_ACCESSIBLE_TRISTATE_TRUE : GTK_ACCESSIBLE_TRISTATE_FALSE, -1);
}

void SwitchTrack::measure_vfunc(Gtk::Orientation orientation, int, int& minimum, int& natural,
    int& minimumBaseline, int& naturalBaseline) const
{
    // The minimum and natural sizes are equal, so the track asks for exactly one capsule. A
    // baseline of -1 means it has none.
    minimum = natural = orientation == Gtk::Orientation::HORIZONTAL ? int(SwitchLook::width) : int(SwitchLook::height);
    minimumBaseline = naturalBaseline = -1;
}

void SwitchTrack::snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot)
{
    const double progress = m_progress.value();
    const ColorScheme scheme = schemeOf(*this);
    const double w = SwitchLook::width, h = SwitchLook::height;
    // Centres the capsule in a taller widget: 10 pixels of extra height start it 5 down. In a
    // shorter one it starts at the top.
    const double y0 = std::max(0.0, (get_height() - h) / 2);
    auto cr = snapshot->append_cairo(Gdk::Rectangle(0, 0, get_width(), get_height()));
    // A disabled switch is drawn into a group first and faded as a whole. Fading each shape would
    // let the track and shadow show through the knob.
    if (!is_sensitive())
        cr->push_group();
    roundedRectangle(cr, 0, y0, w, h, h / 2);
    setSourceColor(cr, SwitchLook::track(scheme, progress));
    cr->fill();

    const double cx = SwitchLook::knobCentre(progress);
    const double cy = y0 + h / 2;
    const double radius = SwitchLook::knobDiameter / 2;
    const Shadow shadow = SwitchLook::knobShadow();
    // A soft shadow: a few widening rings of falling opacity below the knob.
    for (int i = 3; i >= 1; --i) {
        cr->arc(cx + shadow.dx, cy + shadow.dy, radius + shadow.blur * i / 3.0, 0, 2 * std::numbers::pi);
        setSourceColor(cr, shadow.color.opacity(1.0 / (i + 1)));
        cr->fill();
    }
    cr->arc(cx, cy, radius, 0, 2 * std::numbers::pi);
    cr->set_source_rgb(1, 1, 1);
    cr->fill();
    if (!is_sensitive()) {
        cr->pop_group_to_source();
        cr->paint_with_alpha(disabledOpacity);
    }
}

// The handler keeps references to both widgets, so the track has to live as long as the area can
// be clicked. The release point is checked because a press may be dragged off the area before it
// ends.
void flipOnClick(Gtk::Widget& area, SwitchTrack& track)
{
    auto click = Gtk::GestureClick::create();
    click->set_button(GDK_BUTTON_PRIMARY);
    click->signal_released().connect([&area, &track](int, double x, double y) {
        if (x >= 0 && y >= 0 && x <= area.get_width() && y <= area.get_height())
            track.flip();
    });
    area.add_controller(click);
}

SwitchLabel::SwitchLabel(const Glib::ustring& text)
    : Gtk::Label(text)
{
}

void SwitchLabel::measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural,
    int& minimumBaseline, int& naturalBaseline) const
{
    // The width is asked for with no height given, so the height on offer can't change it. The
    // height still depends on the width, since wrapped text grows taller as it narrows.
    const int asked = orientation == Gtk::Orientation::HORIZONTAL ? -1 : forSize;
    Gtk::Label::measure_vfunc(orientation, asked, minimum, natural, minimumBaseline, naturalBaseline);
}

VimekSwitch::VimekSwitch(const Glib::ustring& label, Binding<bool> value, SwitchLayout layout)
    : Gtk::Box(Gtk::Orientation::HORIZONTAL, 10)
    , m_value(std::move(value))
    , m_label(label)
{
    m_label.set_xalign(0);
    m_label.set_wrap(true);
    m_label.set_valign(Gtk::Align::CENTER);
    m_track.set_valign(Gtk::Align::CENTER);
    // The track is what a screen reader meets; it says the switch's own words.
    if (!label.empty())
        setAccessibleLabel(m_track, label);
    append(m_label);
    if (layout == SwitchLayout::Fill) {
        m_label.set_hexpand(true);
        m_track.set_halign(Gtk::Align::END);
    }
    append(m_track);
    flipOnClick(m_label, m_track);
    // The starting value is set before flipped is connected, and each part of the binding is used
    // only if present, so a binding without a setter or a change signal still works.
    if (m_value.get) {
        // The starting value shows at once, without motion.
        m_track.setOn(m_value.get(), Animate::No);
    }
    m_track.flipped().connect([this](bool on) {
        if (m_value.set)
            m_value.set(on);
    });
    if (m_value.changed) {
        m_changed = m_value.changed->connect([this] {
            if (m_value.get)
                m_track.setOn(m_value.get());
        });
    }
}

} // namespace vimek::gtk

namespace vimek::gtk {

VimekSwitch::~VimekSwitch()
{
    // The binding's signal may outlive this switch, and its handler uses `this`, so it is cut off
    // here.
    m_changed.disconnect();
}

} // namespace vimek::gtk
