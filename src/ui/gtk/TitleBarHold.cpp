#include "ui/gtk/TitleBarHold.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>

namespace vimek::gtk {

namespace {

constexpr const char* titleBarClass = "vimek-window-bar";
// How a held control looks: there, but plainly not to be used now.
constexpr double heldOpacity = 0.4;

bool shown(GtkWidget* widget) { return gtk_widget_get_visible(widget) && gtk_widget_get_mapped(widget); }

bool boundsIn(GtkWidget* widget, GtkWidget* layer, graphene_rect_t& bounds)
{
    return shown(widget) && gtk_widget_compute_bounds(widget, layer, &bounds);
}

// The lowest edge of the window's title bars that start at its top.
int titleBarBottom(GtkWidget* widget, GtkWidget* layer)
{
    if (!shown(widget))
        return 0;
    graphene_rect_t bounds;
    if (gtk_widget_has_css_class(widget, titleBarClass) && gtk_widget_compute_bounds(widget, layer, &bounds)
        && bounds.origin.y <= 1)
        return static_cast<int>(std::ceil(bounds.origin.y + bounds.size.height));
    int bottom = 0;
    for (GtkWidget* child = gtk_widget_get_first_child(widget); child; child = gtk_widget_get_next_sibling(child))
        bottom = std::max(bottom, titleBarBottom(child, layer));
    return bottom;
}

bool holdsWindowButtons(GtkWidget* widget)
{
    if (!shown(widget))
        return false;
    if (GTK_IS_WINDOW_CONTROLS(widget))
        return true;
    for (GtkWidget* child = gtk_widget_get_first_child(widget); child; child = gtk_widget_get_next_sibling(child))
        if (holdsWindowButtons(child))
            return true;
    return false;
}

} // namespace

TitleBarHold::TitleBarHold(Gtk::Widget& content, Gtk::Widget& layer)
    : m_layer(layer.gobj())
    , m_height(titleBarBottom(content.gobj(), layer.gobj()))
{
    if (m_height > 0)
        hold(content.gobj());
}

TitleBarHold::~TitleBarHold()
{
    for (auto& held : m_held) {
        gtk_widget_set_can_target(held.widget, held.target);
        gtk_widget_set_opacity(held.widget, held.opacity);
        g_object_unref(held.widget);
    }
}

TitleBarHold::Held& TitleBarHold::remember(GtkWidget* widget)
{
    for (auto& held : m_held)
        if (held.widget == widget)
            return held;
    g_object_ref(widget);
    return m_held.emplace_back(Held{widget, bool(gtk_widget_get_can_target(widget)), gtk_widget_get_opacity(widget)});
}

void TitleBarHold::hold(GtkWidget* widget)
{
    graphene_rect_t bounds;
    // What lies wholly under the title bar is under the card, which takes the pointer there.
    if (!boundsIn(widget, m_layer, bounds) || bounds.origin.y >= m_height)
        return;
    if (GTK_IS_WINDOW_CONTROLS(widget))
        return;
    if (holdsWindowButtons(widget)) {
        // The way down to the window's buttons stays open: a press between the controls
        // reaches the bar and drags the window.
        for (GtkWidget* child = gtk_widget_get_first_child(widget); child; child = gtk_widget_get_next_sibling(child))
            hold(child);
        return;
    }
    remember(widget);
    gtk_widget_set_can_target(widget, false);
    fade(widget);
}

void TitleBarHold::fade(GtkWidget* widget)
{
    graphene_rect_t bounds;
    if (!boundsIn(widget, m_layer, bounds) || bounds.origin.y >= m_height)
        return;
    // Only what lies wholly within the bar fades: below it the card's shade covers the rest.
    if (bounds.origin.y + bounds.size.height <= m_height + 1) {
        Held& held = remember(widget);
        gtk_widget_set_opacity(widget, held.opacity * heldOpacity);
        return;
    }
    for (GtkWidget* child = gtk_widget_get_first_child(widget); child; child = gtk_widget_get_next_sibling(child))
        fade(child);
}

} // namespace vimek::gtk
