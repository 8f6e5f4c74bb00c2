/*
 * Turns the menu definitions into a menu model, application actions and key bindings, and carries
 * out each command when its action fires. buildMenu walks the definitions and hands every item to
 * addMenuAction, whose handlers pass the action's name and optional integer target to runAction.
 * That function tries the names in order: commands of the whole application, then those of the
 * active window of whatever kind, then those of the front browser window. The handlers use members
 * that on_startup fills, so the menu is built from the launcher's steps, after those members
 * exist.
 */
#include "app/gtk/VimekApplication.h"

#include "app/AppVersion.h"
#include "app/FrontWindow.h"
#include "app/LibraryCommands.h"
#include "app/MainMenu.h"
#include "app/PasteAndGo.h"
#include "app/ShortcutMenus.h"
#include "app/WindowCommands.h"
#include "app/gtk/DisplayClipboard.h"
#include "app/gtk/EditCommands.h"
#include "app/gtk/LibraryWiring.h"
#include "app/gtk/QuickWiring.h"
#include "app/gtk/SettingsWiring.h"
#include "ui/gtk/FloatingPanels.h"
#include "model/Browser.h"
#include "platform/Settings.h"
#include "settings/gtk/ShortcutListView.h"
#include "ui/gtk/AboutWindow.h"

#include <giomm/desktopappinfo.h>
#include <giomm/menuitem.h>
#include <giomm/simpleaction.h>

namespace vimek::gtk {

void VimekApplication::makeDefaultBrowser()
{
    // A refusal is said where the user asked, in the front window.
    auto refused = [this](const std::string& why) {
        // With no browser window to show it in, the reason is dropped.
        if (Browser* front = frontBrowser(keyWindowModel()))
            front->showToast("Vimek couldn't become the default browser: " + why);
    };
    // The result is null when the desktop finds no entry under that file name, which is the
    // application ID plus ".desktop".
    auto info = Gio::DesktopAppInfo::create(std::string(applicationID) + ".desktop");
    if (!info)
        return refused("its desktop entry isn't installed.");
    // Each call throws when the desktop refuses it, and a throw on http skips https.
    try {
        info->set_as_default_for_type("x-scheme-handler/http");
        info->set_as_default_for_type("x-scheme-handler/https");
    } catch (const Glib::Error& e) {
        refused(e.what());
    }
}

void VimekApplication::showAbout()
{
    showAboutWindow(AboutVersion{appVersion(), appBuild()}, *m_updater, m_blocker.get());
}

// A name that matches nothing here falls through to runWindowCommand, so each branch above that
// must return. The target is empty for actions made without one and for commands run from the
// palette: a quit from there compares unequal to 1 and goes unasked.
void VimekApplication::runAction(const std::string& action, std::optional<int> target)
{
    // The typed quit (the key's target 1) may ask; the menu's (target 0) never does.
    if (action == "quit")
        return quitApplication(target == 1 ? QuitRequest::Typed : QuitRequest::Unasked);
    if (action == "new-window")
        return void(openWindow(Privacy::Ordinary));
    if (action == "new-private-window")
        return void(openWindow(Privacy::Private));
    if (action == "make-default-browser")
        return makeDefaultBrowser();
    if (action == "about")
        return showAbout();
    if (action == "manage-bookmarks")
        return void(m_settingsWiring->showSettingsPane("bookmarks"));
    if (action == "manage-passwords")
        return void(m_settingsWiring->showSettingsPane("passwords"));
    if (action == "settings")
        return void(m_settingsWiring->showSettingsPane("general"));
    if (action == "extensions")
        return void(m_settingsWiring->showSettingsPane("extensions"));
    if (action == "welcome-tour")
        return m_settingsWiring->pages().showWelcomeTour();
    if (action == "little-vimek")
        return m_quick->toggle();
    // The result of a check shows in the About card's status line, so the card comes up
    // with it.
    if (action == "check-for-updates") {
        showAbout();
        m_updater->check(UpdateCheckMode::UserAsked);
        return;
    }
    if (action == "show-downloads")
        return openDownloadsPanel();
    if (action == "keyboard-shortcuts")
        return toggleShortcutsWindow(shortcutMenus, Settings::shared());
    // Gives no section for a name that isn't a Library command, and the search goes on below.
    if (auto section = librarySectionForAction(action))
        return m_library->open(*section);
    if (action == "responsive-design") {
        if (Browser* front = frontBrowser(keyWindowModel()))
            ResponsiveWindow::open(*front, responsiveHooks());
        // Returns even without a front window, so the name never reaches the window commands.
        return;
    }
    if (action == "air-traffic-control")
        return m_siteTools->openRoutingPanel();
    if (action == "privacy-report")
        return m_siteTools->openPrivacyReport();
    if (action == "boost-site") {
        if (Browser* front = frontBrowser(keyWindowModel()))
            m_siteTools->openBoostPanel(*front);
        return;
    }
    if (action == "bring-all-to-front") {
        // Presented in list order, so the last window in the list asks for the front last.
        for (auto& w : m_windows)
            w->present();
        return;
    }
    // The active window may be the Library or another panel, so editing, closing and sizing act on
    // the window in use, not on the browser window behind it.
    if (auto* active = get_active_window()) {
        if (auto edit = editCommandNamed(action))
            return void(runEditCommand(*active, *edit));
        if (action == "close-window")
            return active->close();
        if (action == "minimize")
            return active->minimize();
        if (action == "zoom-window")
            return active->is_maximized() ? active->unmaximize() : active->maximize();
        if (action == "full-screen")
            return active->is_fullscreen() ? active->unfullscreen() : active->fullscreen();
    }
    if (action == "paste-and-go") {
        // The front window is found again when the text arrives; it may have closed.
        DisplayClipboard::readText([this](std::optional<std::string> text) {
            if (Browser* front = frontBrowser(keyWindowModel()))
                pasteAndGo(*front, text);
        });
        return;
    }
    // Keys pressed in the Library are not meant for the browser window behind it; its
    // close-tab key puts the Library away.
    if (m_library && m_library->isLibrary(get_active_window())) {
        if (action == "close-tab")
            get_active_window()->close();
        return;
    }
    // Window commands find the front window when they run, never when the menu was made.
    if (Browser* front = frontBrowser(keyWindowModel()))
        runWindowCommand(*front, action, target);
}

void VimekApplication::addMenuAction(const MenuItem& item)
{
    // Keys come before the check for an existing action because they belong to the action together
    // with its target: quit with target 0 and quit with target 1 share one action, yet each needs
    // its own keys bound.
    if (!item.keys.empty())
        set_accels_for_action(item.detailedAction(), std::vector<Glib::ustring>(item.keys.begin(), item.keys.end()));
    // The first item with a name fixes whether its action takes an integer, so items that share a
    // name must all have a target or all have none.
    if (has_action(item.action))
        return;
    Glib::RefPtr<Gio::SimpleAction> action;
    if (item.target) {
        action = Gio::SimpleAction::create(item.action, Glib::VARIANT_TYPE_INT32);
        // The name is copied into the handler, which outlives this call's reference to the item.
        // The action is declared with an int32 parameter, which the cast relies on.
        action->signal_activate().connect([this, name = item.action](const Glib::VariantBase& parameter) {
            auto value = Glib::VariantBase::cast_dynamic<Glib::Variant<int>>(parameter);
            runAction(name, value.get());
        });
    } else {
        action = Gio::SimpleAction::create(item.action);
        action->signal_activate().connect(
            [this, name = item.action](const Glib::VariantBase&) { runAction(name, std::nullopt); });
    }
    add_action(action);
}

void VimekApplication::buildMenu()
{
    m_menu = Gio::Menu::create();
    for (auto& definition : mainMenu()) {
        auto submenu = Gio::Menu::create();
        for (auto& section : definition.sections) {
            auto part = Gio::Menu::create();
            for (auto& item : section) {
                auto entry = Gio::MenuItem::create(item.title, item.detailedAction());
                // This only sets the key text drawn beside the item; the keys that work are those
                // addMenuAction binds from item.keys.
                if (!item.shownKeys.empty())
                    entry->set_attribute_value("accel", Glib::Variant<Glib::ustring>::create(item.shownKeys));
                part->append_item(entry);
                addMenuAction(item);
            }
            submenu->append_section(part);
        }
        m_menu->append_submenu(definition.title, submenu);
    }
    // These commands get an action and keys but no row in the menu.
    for (auto& item : commandsWithoutItems())
        addMenuAction(item);
}

} // namespace vimek::gtk
