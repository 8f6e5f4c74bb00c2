/*
 * Enter and leave events on a watched area choose a target scale, the animator moves towards it
 * while queueing redraws, and each snapshot draws the box at the current value. The constructor
 * attaches no controller, so hover comes from watch() or direct setHover() calls.
 */
#include "ui/gtk/HoverGrow.h"

#include "ui/Motion.h"

#include <gtkmm/eventcontrollermotion.h>
#include <sigc++/adaptors/track_obj.h>

namespace vimek::gtk {

void snapshotScaled(Gtk::Widget& widget, const Glib::RefPtr<Gtk::Snapshot>& snapshot, double scale,
    const std::function<void()>& draw)
{
    if (scale == 1.0) {
        draw();
        return;
    }
    GtkSnapshot* raw = snapshot->gobj();
    graphene_point_t centre = GRAPHENE_POINT_INIT(widget.get_width() / 2.0f, widget.get_height() / 2.0f);
    graphene_point_t back = GRAPHENE_POINT_INIT(-centre.x, -centre.y);
    gtk_snapshot_save(raw);
    // Points meet these transforms last to first: the centre goes to the origin, is scaled, then
    // goes back. At scale 1.1 in a box 100 wide, x = 100 lands on (100 - 50) * 1.1 + 50 = 105.
    gtk_snapshot_translate(raw, &centre);
    gtk_snapshot_scale(raw, static_cast<float>(scale), static_cast<float>(scale));
    gtk_snapshot_translate(raw, &back);
    draw();
    gtk_snapshot_restore(raw);
}

HoverGrow::HoverGrow(double grownScale, Gtk::Orientation orientation, int spacing)
    : Gtk::Box(orientation, spacing)
    , m_grown(grownScale)
{
}

void HoverGrow::watch(Gtk::Widget& area)
{
    if (m_watching)
        return;
    m_watching = true;
    auto motion = Gtk::EventControllerMotion::create();
    // The area may outlive this box; track_obj disconnects both handlers when the box goes.
    motion->signal_enter().connect(sigc::track_obj([this](double, double) { setHover(true); }, *this));
    motion->signal_leave().connect(sigc::track_obj([this] { setHover(false); }, *this));
    area.add_controller(motion);
}

void HoverGrow::setHover(bool hover)
{
    double target = hover ? m_grown : 1.0;
    // Compared with the target, not the current value, so a repeated call leaves a moving spring
    // alone.
    if (m_scale.target() != target)
        m_scale.animateTo(target, themeSpring);
}

void HoverGrow::snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot)
{
    snapshotScaled(*this, snapshot, m_scale.value(), [&] { Gtk::Box::snapshot_vfunc(snapshot); });
}

} // namespace vimek::gtk
