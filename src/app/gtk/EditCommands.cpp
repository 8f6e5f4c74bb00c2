/*
 * Turns a menu action's name into an editing command and sends it to the widget being edited. A
 * followed window carries a weak reference to its last focus outside a popover, which
 * runEditCommand falls back on while a menu holds the focus. A target in a web view gets the
 * engine's command, any other the toolkit's action. followEditingFocus has to run beforehand, or
 * the fallback has no widget to offer.
 */
#include "app/gtk/EditCommands.h"

#include <gtkmm/window.h>
#include <webkit/webkit.h>

#include <map>

namespace vimek::gtk {

namespace {

constexpr const char* lastFocusKey = "vimek-edit-target";

bool insidePopover(GtkWidget* widget) { return gtk_widget_get_ancestor(widget, GTK_TYPE_POPOVER) != nullptr; }

// The weak reference lives on the window and goes with it.
GWeakRef* lastFocusOf(GtkWindow* window)
{
    auto* ref = static_cast<GWeakRef*>(g_object_get_data(G_OBJECT(window), lastFocusKey));
    // Made on first use and pointing at nothing, so a window that was never followed yields null.
    if (!ref) {
        ref = g_new0(GWeakRef, 1);
        g_weak_ref_init(ref, nullptr);
        g_object_set_data_full(G_OBJECT(window), lastFocusKey, ref, +[](gpointer data) {
            auto* r = static_cast<GWeakRef*>(data);
            g_weak_ref_clear(r);
            g_free(r);
        });
    }
    return ref;
}

void remember(GtkWindow* window)
{
    GtkWidget* focus = gtk_root_get_focus(GTK_ROOT(window));
    // No focus, or focus inside a popover, leaves the earlier target in place; overwriting it here
    // would lose the field as soon as the menu opens.
    if (focus && !insidePopover(focus))
        g_weak_ref_set(lastFocusOf(window), focus);
}

WebKitWebView* pageOf(GtkWidget* widget)
{
    // The search starts with the widget itself, so a focused web view counts as well as a widget
    // inside one.
    GtkWidget* view = gtk_widget_get_ancestor(widget, WEBKIT_TYPE_WEB_VIEW);
    return view ? WEBKIT_WEB_VIEW(view) : nullptr;
}

const char* engineCommand(EditCommand command)
{
    // Without a default case the compiler can warn when a command is added to the enumeration but
    // not here.
    switch (command) {
    case EditCommand::Undo:
        return WEBKIT_EDITING_COMMAND_UNDO;
    case EditCommand::Redo:
        return WEBKIT_EDITING_COMMAND_REDO;
    case EditCommand::Cut:
        return WEBKIT_EDITING_COMMAND_CUT;
    case EditCommand::Copy:
        return WEBKIT_EDITING_COMMAND_COPY;
    case EditCommand::Paste:
        return WEBKIT_EDITING_COMMAND_PASTE;
    case EditCommand::PasteAsPlainText:
        return WEBKIT_EDITING_COMMAND_PASTE_AS_PLAIN_TEXT;
    case EditCommand::SelectAll:
        return WEBKIT_EDITING_COMMAND_SELECT_ALL;
    }
    return nullptr;
}

// The actions that GTK's text widgets install for their own menus and keys.
const char* toolkitAction(EditCommand command)
{
    switch (command) {
    case EditCommand::Undo:
        return "text.undo";
    case EditCommand::Redo:
        return "text.redo";
    case EditCommand::Cut:
        return "clipboard.cut";
    case EditCommand::Copy:
        return "clipboard.copy";
    case EditCommand::Paste:
    case EditCommand::PasteAsPlainText: // text fields hold plain text only
        return "clipboard.paste";
    case EditCommand::SelectAll:
        return "selection.select-all";
    }
    return nullptr;
}

} // namespace

std::optional<EditCommand> editCommandNamed(const std::string& action)
{
    static const std::map<std::string, EditCommand> names = {
        {"undo", EditCommand::Undo},
        {"redo", EditCommand::Redo},
        {"cut", EditCommand::Cut},
        {"copy", EditCommand::Copy},
        {"paste", EditCommand::Paste},
        {"paste-as-plain-text", EditCommand::PasteAsPlainText},
        {"select-all", EditCommand::SelectAll},
    };
    // The match is exact: "paste" gives Paste, while "Paste" gives none.
    auto it = names.find(action);
    if (it == names.end())
        return std::nullopt;
    return it->second;
}

void followEditingFocus(Gtk::Window& window)
{
    GtkWindow* raw = window.gobj();
    // The present focus is taken at once, since the signal reports only later changes.
    remember(raw);
    g_signal_connect(raw, "notify::focus-widget", G_CALLBACK(+[](GtkWindow* w, GParamSpec*, gpointer) { remember(w); }),
        nullptr);
}

bool runEditCommand(Gtk::Window& window, EditCommand command)
{
    // With a text field focused and Copy chosen from the menu, the focus is now in the popover, so
    // the remembered field gets "clipboard.copy".
    GtkWidget* target = gtk_root_get_focus(GTK_ROOT(window.gobj()));
    GtkWidget* remembered = nullptr;
    if (!target || insidePopover(target)) {
        // The returned reference is owned and keeps the widget alive during the command; it is
        // null when the widget is gone.
        remembered = static_cast<GtkWidget*>(g_weak_ref_get(lastFocusOf(window.gobj())));
        target = remembered;
    }
    bool done = false;
    if (target) {
        if (WebKitWebView* page = pageOf(target)) {
            // The engine call returns nothing, so a page counts as having taken the command
            // whatever it did with it.
            webkit_web_view_execute_editing_command(page, engineCommand(command));
            done = true;
        } else {
            // False when no such action is found for the widget or its ancestors.
            done = gtk_widget_activate_action(target, toolkitAction(command), nullptr);
        }
    }
    if (remembered)
        g_object_unref(remembered);
    return done;
}

} // namespace vimek::gtk
