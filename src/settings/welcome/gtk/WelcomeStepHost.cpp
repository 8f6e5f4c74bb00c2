#include "settings/welcome/gtk/WelcomeStepHost.h"

#include <glibmm/main.h>
#include <gtk/gtk.h>
#include <gtkmm/snapshot.h>

namespace vimek::gtk {

WelcomeStepHost::WelcomeStepHost(double rise)
    : Glib::ObjectBase("VimekWelcomeStepHost")
    , m_rise(rise)
    , m_progress(*this, 1, [this] { queue_draw(); })
{
}

WelcomeStepHost::~WelcomeStepHost()
{
    if (m_page)
        m_page->unparent();
    m_release.disconnect();
    releaseRetired();
    dropLeaving();
    if (m_drawn)
        gsk_render_node_unref(m_drawn);
}

void WelcomeStepHost::releaseRetired()
{
    for (GObject* page : m_retired)
        g_object_unref(page);
    m_retired.clear();
}

void WelcomeStepHost::show(Gtk::Widget& page, Curve curve)
{
    if (&page == m_page)
        return;
    dropLeaving();
    if (m_page) {
        // The old page may be the one whose button asked for this change: it lives on
        // until that button's handler has returned, out of the tree already, and until
        // the steps rest.
        m_retired.push_back(G_OBJECT(g_object_ref(m_page->gobj())));
        m_page->unparent();
        if (m_drawn) {
            m_leaving = m_drawn;
            m_drawn = nullptr;
            m_leavingOrigin = originInParent();
        }
    }
    if (m_drawn) {
        gsk_render_node_unref(m_drawn);
        m_drawn = nullptr;
    }
    m_page = &page;
    m_page->set_parent(*this);
    if (get_mapped()) {
        m_progress.jumpTo(0);
        m_progress.animateTo(1, curve);
    } else {
        // Off screen there is nothing to move from: the page is in its place when it appears.
        dropLeaving();
        m_progress.jumpTo(1);
        if (!m_retired.empty() && !m_release.connected())
            m_release = Glib::signal_idle().connect([this] {
                releaseRetired();
                return false;
            });
    }
    queue_resize();
}

Gtk::SizeRequestMode WelcomeStepHost::get_request_mode_vfunc() const
{
    return m_page ? m_page->get_request_mode() : Gtk::SizeRequestMode::CONSTANT_SIZE;
}

void WelcomeStepHost::measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural,
    int& minimumBaseline, int& naturalBaseline) const
{
    minimum = natural = 0;
    minimumBaseline = naturalBaseline = -1;
    if (m_page)
        m_page->measure(orientation, forSize, minimum, natural, minimumBaseline, naturalBaseline);
}

void WelcomeStepHost::size_allocate_vfunc(int width, int height, int baseline)
{
    if (m_page)
        m_page->size_allocate(Gtk::Allocation(0, 0, width, height), baseline);
}

graphene_point_t WelcomeStepHost::originInParent() const
{
    graphene_point_t origin = GRAPHENE_POINT_INIT(0, 0);
    graphene_point_t out = origin;
    auto* self = const_cast<GtkWidget*>(gobj());
    if (GtkWidget* parent = gtk_widget_get_parent(self); parent && gtk_widget_compute_point(self, parent, &origin, &out))
        return out;
    return origin;
}

void WelcomeStepHost::dropLeaving()
{
    if (m_leaving)
        gsk_render_node_unref(m_leaving);
    m_leaving = nullptr;
}

void WelcomeStepHost::snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot)
{
    GtkSnapshot* raw = snapshot->gobj();
    const bool moving = m_progress.animating();
    const StepFrame frame = stepFrame(moving ? m_progress.value() : 1, m_rise);
    if (!moving) {
        dropLeaving();
        // At rest, the pages replaced go after this frame, when nothing is moving.
        if (!m_retired.empty() && !m_release.connected())
            m_release = Glib::signal_idle().connect([this] {
                releaseRetired();
                return false;
            });
    }
    if (m_leaving && frame.leaveOpacity > 0) {
        const graphene_point_t now = originInParent();
        graphene_point_t shift = GRAPHENE_POINT_INIT(m_leavingOrigin.x - now.x, m_leavingOrigin.y - now.y);
        gtk_snapshot_save(raw);
        gtk_snapshot_translate(raw, &shift);
        gtk_snapshot_push_opacity(raw, frame.leaveOpacity);
        gtk_snapshot_append_node(raw, m_leaving);
        gtk_snapshot_pop(raw);
        gtk_snapshot_restore(raw);
    }
    if (!m_page)
        return;
    // The page is drawn into a node of its own, which is kept so that it can fade out as
    // it was once the next page replaces it.
    GtkSnapshot* own = gtk_snapshot_new();
    gtk_widget_snapshot_child(gobj(), m_page->gobj(), own);
    GskRenderNode* node = gtk_snapshot_free_to_node(own);
    if (m_drawn)
        gsk_render_node_unref(m_drawn);
    m_drawn = node;
    if (!node)
        return;
    if (!moving) {
        gtk_snapshot_append_node(raw, node);
        return;
    }
    graphene_point_t rise = GRAPHENE_POINT_INIT(0, static_cast<float>(frame.enterOffset));
    gtk_snapshot_save(raw);
    gtk_snapshot_translate(raw, &rise);
    gtk_snapshot_push_opacity(raw, frame.enterOpacity);
    gtk_snapshot_append_node(raw, node);
    gtk_snapshot_pop(raw);
    gtk_snapshot_restore(raw);
}

} // namespace vimek::gtk
