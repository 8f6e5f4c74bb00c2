#include "ui/gtk/Accessibility.h"

#include <gtk/gtk.h>

#include <utility>

namespace vimek {

namespace {

constexpr const char* labelKey = "vimek-accessible-label";
// Set on a picture that was left out of the tree as decoration for want of a name.
constexpr const char* decorationKey = "vimek-unnamed-decoration";

bool labelledByUs(GtkWidget* widget) { return g_object_get_data(G_OBJECT(widget), labelKey) != nullptr; }

void setLabel(GtkAccessible* node, const char* text)
{
    gtk_accessible_update_property(node, GTK_ACCESSIBLE_PROPERTY_LABEL, text, -1);
}

// A stack's pages are no widgets: each is named once the stack holds it. A page with a
// title is named by it already.
void nameStackPages(GListModel* pages, guint from, guint count)
{
    for (guint i = from; i < from + count; ++i) {
        auto* page = GTK_STACK_PAGE(g_list_model_get_item(pages, i));
        if (!gtk_stack_page_get_title(page))
            setLabel(GTK_ACCESSIBLE(page), "");
        g_object_unref(page);
    }
}

void nameStack(GtkStack* stack)
{
    auto* pages = G_LIST_MODEL(gtk_stack_get_pages(stack));
    nameStackPages(pages, 0, g_list_model_get_n_items(pages));
    g_signal_connect(pages, "items-changed", G_CALLBACK(+[](GListModel* model, guint at, guint, guint added, gpointer) {
        nameStackPages(model, at, added);
    }), nullptr);
    // The model lives as long as the stack.
    g_object_set_data_full(G_OBJECT(stack), "vimek-named-pages", pages, g_object_unref);
}

void nameByWhatItIs(GtkWidget* widget);

// The pages a stack does not show are not realized, yet a screen reader meets them: what
// they hold is named along with the stack.
void nameHiddenPages(GtkWidget* widget)
{
    for (GtkWidget* child = gtk_widget_get_first_child(widget); child; child = gtk_widget_get_next_sibling(child)) {
        if (gtk_widget_get_realized(child))
            continue;
        nameByWhatItIs(child);
        nameHiddenPages(child);
    }
}

void nameByWhatItIs(GtkWidget* widget)
{
    if (GTK_IS_STACK(widget) && !g_object_get_data(G_OBJECT(widget), "vimek-named-pages")) {
        nameStack(GTK_STACK(widget));
        nameHiddenPages(widget);
    }
    // A window is named by its title; the page's view by the engine's own tree of the page.
    if (labelledByUs(widget) || GTK_IS_WINDOW(widget) || g_str_has_prefix(G_OBJECT_TYPE_NAME(widget), "WebKit"))
        return;
    auto* node = GTK_ACCESSIBLE(widget);
    if (GTK_IS_POPOVER(widget)) {
        // A menu or panel is read with the name of the button it opens from: its parent, or
        // the named control a step or two above it (a row's menu hangs from the row's box).
        GtkWidget* opener = gtk_widget_get_parent(widget);
        for (int step = 0; opener && !labelledByUs(opener) && step < 2; ++step)
            opener = gtk_widget_get_parent(opener);
        const char* name = opener ? static_cast<const char*>(g_object_get_data(G_OBJECT(opener), labelKey)) : nullptr;
        setLabel(node, name ? name : "");
        return;
    }
    // The program shows a tree view only as the file chooser's list of files, and GTK 4.8
    // gives its rows no nodes: the name is all a screen reader has of it.
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    const bool fileList = GTK_IS_TREE_VIEW(widget);
    G_GNUC_END_IGNORE_DEPRECATIONS
    if (fileList) {
        setLabel(node, "Files");
        return;
    }
    switch (gtk_accessible_get_accessible_role(node)) {
    case GTK_ACCESSIBLE_ROLE_WIDGET:
    case GTK_ACCESSIBLE_ROLE_GENERIC:
    case GTK_ACCESSIBLE_ROLE_SCROLLBAR:
        setLabel(node, "");
        break;
    case GTK_ACCESSIBLE_ROLE_IMG:
        gtk_accessible_update_state(node, GTK_ACCESSIBLE_STATE_HIDDEN, TRUE, -1);
        g_object_set_data(G_OBJECT(widget), decorationKey, GINT_TO_POINTER(1));
        break;
    default:
        break;
    }
}

} // namespace

void setAccessibleLabel(Gtk::Widget& widget, const std::string& text)
{
    gtk_accessible_update_property(GTK_ACCESSIBLE(widget.gobj()), GTK_ACCESSIBLE_PROPERTY_LABEL, text.c_str(), -1);
    // GTK 4.8 has no getter for the label, so a copy is kept beside it.
    g_object_set_data_full(G_OBJECT(widget.gobj()), labelKey, g_strdup(text.c_str()), g_free);
    // A picture named only once it was shown comes back into the tree.
    if (g_object_steal_data(G_OBJECT(widget.gobj()), decorationKey))
        gtk_accessible_update_state(GTK_ACCESSIBLE(widget.gobj()), GTK_ACCESSIBLE_STATE_HIDDEN, FALSE, -1);
}

std::string accessibleLabel(Gtk::Widget& widget)
{
    const auto* label = static_cast<const char*>(g_object_get_data(G_OBJECT(widget.gobj()), labelKey));
    return label ? label : "";
}

void setAccessibleDescription(Gtk::Widget& widget, const std::string& text)
{
    gtk_accessible_update_property(GTK_ACCESSIBLE(widget.gobj()), GTK_ACCESSIBLE_PROPERTY_DESCRIPTION, text.c_str(), -1);
}

void setControlLabel(Gtk::Widget& control, const std::string& text)
{
    setAccessibleLabel(control, text);
    for (auto* child = control.get_first_child(); child; child = child->get_next_sibling())
        if (GTK_IS_BUTTON(child->gobj())) {
            setAccessibleLabel(*child, text);
            // A menu button with a text of its own has its inner button labelled by that text
            // too, and GTK joins the two: "More More".
            gtk_accessible_reset_relation(GTK_ACCESSIBLE(child->gobj()), GTK_ACCESSIBLE_RELATION_LABELLED_BY);
        }
}

void hideFromAccessibility(Gtk::Widget& widget)
{
    gtk_accessible_update_state(GTK_ACCESSIBLE(widget.gobj()), GTK_ACCESSIBLE_STATE_HIDDEN, TRUE, -1);
}

void nameNodesTheToolkitNamesByClass()
{
    static bool installed = false;
    if (std::exchange(installed, true))
        return;
    // Realizing is the last moment before a node is first shown to a screen reader, and it
    // comes after the program's own naming of the widgets it builds.
    // The signal exists once the widget class does, which may be before any widget is made.
    g_type_class_ref(GTK_TYPE_WIDGET);
    g_signal_add_emission_hook(g_signal_lookup("realize", GTK_TYPE_WIDGET), 0,
        +[](GSignalInvocationHint*, guint count, const GValue* values, gpointer) -> gboolean {
            if (count > 0)
                if (auto* widget = GTK_WIDGET(g_value_get_object(&values[0])))
                    nameByWhatItIs(widget);
            return TRUE;
        },
        nullptr, nullptr);
}

} // namespace vimek
