/*
 * Shows the keyboard shortcuts as a searchable list and manages the separate window that can hold
 * it. Typing in the search field rebuilds the groups from the menu source, filtered by the query.
 * The window is made on the first toggle and from then on shown and hidden, so its list and search
 * text stay between showings.
 */
#include "settings/gtk/ShortcutListView.h"

#include "platform/Settings.h"
#include "ui/gtk/Accessibility.h"
#include "ui/gtk/Section.h"
#include "ui/gtk/Theme.h"

#include <gtkmm/eventcontrollerkey.h>
#include <gtkmm/scrolledwindow.h>
#include <gtkmm/separator.h>

namespace vimek::gtk {

ShortcutListView::ShortcutListView(bool standalone, MenuSource menu, Settings& settings)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 18)
    , m_menu(std::move(menu))
    , m_settings(settings)
{
    add_css_class("vimek-shortcut-list");
    if (standalone) {
        auto* heading = Gtk::make_managed<Gtk::Label>("Keyboard Shortcuts");
        heading->add_css_class("vimek-settings-title");
        heading->set_xalign(0);
        heading->set_margin_top(26);
        append(*heading);
    }
    // The search entry of this GTK is no GtkEntry: its placeholder is a property.
    m_search.set_property("placeholder-text", Glib::ustring("Find a shortcut"));
    setAccessibleLabel(m_search, "Find a shortcut");
    m_search.signal_search_changed().connect([this] { rebuild(); });
    // Esc works in two steps: with text in the field it clears the query, and with an empty field
    // it calls onEscape. On a settings page where onEscape is unset, the second step does nothing.
    m_search.signal_stop_search().connect([this] {
        if (!m_search.get_text().empty())
            m_search.set_text("");
        else if (onEscape)
            onEscape();
    });
    append(m_search);
    append(m_groups);
    rebuild();
}

// Throws the old groups away and builds new ones. The menu source is called without a check, so it
// must hold a function. The glance modifier is read afresh too, with "option" when none is stored.
void ShortcutListView::rebuild()
{
    while (auto* child = m_groups.get_first_child())
        m_groups.remove(*child);
    std::string query = m_search.get_text();
    auto groups = matchingShortcuts(shortcutGroups(m_menu(), m_settings.stringValue("glanceModifier", "option")), query);
    // With no match, one line that names the query replaces the sections.
    if (groups.empty()) {
        auto* none = Gtk::make_managed<Gtk::Label>(noShortcutMatches(query));
        none->add_css_class("vimek-settings-row-hint");
        none->set_xalign(0);
        m_groups.append(*none);
        return;
    }
    for (const auto& group : groups) {
        auto* section = Gtk::make_managed<Section>(group.title);
        for (const auto& item : group.items) {
            auto* line = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 12);
            line->set_margin_top(6);
            line->set_margin_bottom(6);
            auto* name = Gtk::make_managed<Gtk::Label>(item.title);
            name->set_xalign(0);
            name->set_hexpand(true);
            // A long command name wraps in a narrow window; its keys stay whole.
            name->set_wrap(true);
            name->set_natural_wrap_mode(Gtk::NaturalWrapMode::WORD);
            auto* keys = Gtk::make_managed<Gtk::Label>(item.keys);
            keys->add_css_class("vimek-shortcut-keys");
            keys->add_css_class("vimek-settings-row-hint");
            line->append(*name);
            line->append(*keys);
            section->addDivided(*line);
        }
        m_groups.append(*section);
    }
}

// The window and list are static, so menu and settings count on the first call and are ignored
// later. The settings must therefore live as long as the window, which is not deleted here.
void toggleShortcutsWindow(ShortcutListView::MenuSource menu, Settings& settings)
{
    static Gtk::Window* window = nullptr;
    static ShortcutListView* list = nullptr;
    if (window && window->get_visible()) {
        window->set_visible(false);
        return;
    }
    if (!window) {
        window = new Gtk::Window;
        window->set_title("Keyboard Shortcuts");
        window->set_default_size(620, 640);
        // The close button hides the window instead of destroying it, which keeps both static
        // pointers valid for the next toggle.
        window->set_hide_on_close(true);
        auto* scroller = Gtk::make_managed<Gtk::ScrolledWindow>();
        // Without horizontal scrolling the list has to fit the window's width, which is what makes
        // long command names wrap.
        scroller->set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::AUTOMATIC);
        list = Gtk::make_managed<ShortcutListView>(true, std::move(menu), settings);
        list->set_margin_start(28);
        list->set_margin_end(28);
        list->set_margin_bottom(28);
        list->onEscape = [] { window->set_visible(false); };
        scroller->set_child(*list);
        scroller->add_css_class("vimek-settings");
        window->set_child(*scroller);
        themed(*scroller);
        // Esc closes the window, as it closes the desktop's own shortcut windows.
        auto keys = Gtk::EventControllerKey::create();
        // The focused widget is offered the key before the window is, so Esc in a filled search
        // field can clear it first. This handler covers Esc when the focus is elsewhere.
        keys->signal_key_pressed().connect(
            [](guint key, guint, Gdk::ModifierType) {
                if (key != GDK_KEY_Escape)
                    return false;
                window->set_visible(false);
                return true;
            },
            false);
        window->add_controller(keys);
    }
    // Reached both for a new window and for a hidden one; the focus goes to the search field
    // either way, so typing can start at once.
    window->present();
    list->focusSearch();
}

} // namespace vimek::gtk
