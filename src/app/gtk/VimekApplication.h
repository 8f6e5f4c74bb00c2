#pragma once

#include "app/ContentBlocker.h"
#include "app/DesktopServices.h"
#include "app/SearchProvider.h"
#include "app/ExternalLinks.h"
#include "app/FolderSyncMerge.h"
#include "app/HttpFeedSource.h"
#include "app/Launcher.h"
#include "app/MainMenu.h"
#include "app/QuitSequence.h"
#include "app/RenderingChoice.h"
#include "app/Updater.h"
#include "app/gtk/WebKitContentRuleListStore.h"
#include "sitetools/responsive/gtk/ResponsiveWindow.h"
#include "model/BrowserServices.h"
#include "model/SessionStore.h"
#include "app/gtk/FilteredPageFactory.h"
#include "app/gtk/DownloadWiring.h"
#include "app/gtk/ExtensionWiring.h"
#include "app/gtk/ServiceWiring.h"
#include "app/gtk/SiteToolWiring.h"
#include "window/gtk/BrowserWindow.h"

#include <giomm/menu.h>
#include <gtkmm/application.h>

#include <memory>
#include <vector>

namespace vimek::gtk {

class LibraryWiring;
class QuickWiring;
class TranslationWiring;
class WelcomeWiring;
class SettingsWiring;

// The browser's application object: one instance per user session (a second launch hands
// its links to the first over D-Bus), the main menu with its actions and keys, the window
// list, and the one quit path that the menu, the last window and SIGTERM all take.
class VimekApplication : public Gtk::Application {
public:
    static constexpr const char* applicationID = "org.vimek.Browser";

    static Glib::RefPtr<VimekApplication> create();
    ~VimekApplication() override;

    // Opens and shows a browser window and gives its model; `beforeShowing` runs on the
    // model before the window is built.
    Browser& openWindow(Privacy privacy, std::function<void(Browser&)> beforeShowing = {});
    const std::vector<std::unique_ptr<BrowserWindow>>& browserWindows() const { return m_windows; }
    // The model of the focused browser window, or null.
    Browser* keyWindowModel() const;
    // The one way out: asks first only for a typed quit, saves every window and the
    // stores, clears what the privacy settings ask for, then ends the main loop.
    void quitApplication(QuitRequest how = QuitRequest::Unasked);

protected:
    VimekApplication();
    void on_startup() override;
    void on_activate() override;
    void on_open(const type_vec_files& files, const Glib::ustring& hint) override;
    void on_shutdown() override;

private:
    void buildMenu();
    // The item's action (made once, however many items fire it) and its keys.
    void addMenuAction(const MenuItem& item);
    void runAction(const std::string& action, std::optional<int> target);
    void windowClosed(BrowserWindow* window);
    // A "little" link: a mini window beside the model's window.
    void openMiniWindow(Browser& model, const std::string& url);
    // What the responsive design window needs of the application.
    ResponsiveWindow::Hooks responsiveHooks();
    void makeDefaultBrowser();
    void installRules(const CompiledRuleListPtr& list);
    void showAbout();
    void showNotificationTab(const std::string& id);
    void presentWindowOf(Browser& model);
    void presentFrontWindow();
    int onLocalOptions(const Glib::RefPtr<Glib::VariantDict>& options);

    std::unique_ptr<SessionStore> m_sessionStore;
    std::unique_ptr<WebKitContentRuleListStore> m_ruleStore;
    std::unique_ptr<ContentBlocker> m_blocker;
    std::unique_ptr<ExternalLinks> m_links;
    std::unique_ptr<Launcher> m_launcher;
    std::unique_ptr<ServiceWiring> m_wiring;
    std::unique_ptr<DownloadWiring> m_downloads;
    std::unique_ptr<ExtensionWiring> m_extensions;
    std::unique_ptr<LibraryWiring> m_library;
    std::unique_ptr<SiteToolWiring> m_siteTools;
    BrowserServices m_services;
    Glib::RefPtr<Gio::Menu> m_menu;
    std::vector<std::unique_ptr<BrowserWindow>> m_windows;
    // The update check reads its feed with its own short time-out.
    HttpClient m_updateHttp{Updater::timeoutSeconds};
    std::unique_ptr<Updater> m_updater;
    std::unique_ptr<DesktopServices> m_desktopServices;
    std::unique_ptr<SearchProvider> m_searchProvider;
    std::unique_ptr<QuickWiring> m_quick;
    std::unique_ptr<FolderSyncWatcher> m_folderSync;
    std::unique_ptr<HttpFeedSource> m_feeds;
    std::unique_ptr<TranslationWiring> m_translation;
    std::unique_ptr<WelcomeWiring> m_welcome;
    std::unique_ptr<SettingsWiring> m_settingsWiring;
    bool m_quickAtStart = false;
    // Tabs of notifications clicked before the first window was up.
    std::vector<std::string> m_pendingNotificationTabs;
    RenderingChoice m_rendering;
    bool m_rememberedWindowOpened = false;
    // Whether the first window has told what the session file could not give.
    bool m_sessionNoticeShown = false;
    bool m_holding = false;
    std::unique_ptr<QuitSequence> m_quit;
    // Signals that end the program the same way as the menu's quit.
    std::vector<unsigned> m_signalSources;
    unsigned m_logoutInhibit = 0;
};

} // namespace vimek::gtk
