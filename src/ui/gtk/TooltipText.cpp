/*
 * Keeps a widget's tooltip text as a string stored on the widget itself and hands it to GTK from
 * the query-tooltip handler. setTooltip() writes the string; queryTooltip() and tooltipOf() read
 * it back through the same quark.
 */
#include "ui/gtk/TooltipText.h"

#include "ui/gtk/Accessibility.h"

namespace vimek {

namespace {

GQuark tooltipKey()
{
    static GQuark key = g_quark_from_static_string("vimek-tooltip-text");
    return key;
}

gboolean queryTooltip(GtkWidget* widget, int, int, gboolean, GtkTooltip* tooltip, gpointer)
{
    auto* text = static_cast<std::string*>(g_object_get_qdata(G_OBJECT(widget), tooltipKey()));
    if (!text || text->empty())
        return FALSE;
    gtk_tooltip_set_text(tooltip, text->c_str());
    return TRUE;
}

} // namespace

void setTooltip(Gtk::Widget& widget, const std::string& text)
{
    GObject* object = G_OBJECT(widget.gobj());
    auto* current = static_cast<std::string*>(g_object_get_qdata(object, tooltipKey()));
    if (current && *current == text)
        return;
    if (current) {
        *current = text;
    } else {
        // The widget owns the string from here on and deletes it with itself. Later texts are
        // assigned into this string, so the handler is connected only once per widget.
        g_object_set_qdata_full(object, tooltipKey(), new std::string(text),
            [](gpointer p) { delete static_cast<std::string*>(p); });
        g_signal_connect(object, "query-tooltip", G_CALLBACK(queryTooltip), nullptr);
        gtk_widget_set_has_tooltip(widget.gobj(), TRUE);
    }
    setAccessibleDescription(widget, text);
}

std::string tooltipOf(const Gtk::Widget& widget)
{
    auto* text = static_cast<std::string*>(g_object_get_qdata(G_OBJECT(widget.gobj()), tooltipKey()));
    return text ? *text : std::string();
}

} // namespace vimek
