#include "app/gtk/VimekApplication.h"
#include "ui/gtk/Accessibility.h"
#include "ui/gtk/ClosedWindowPictures.h"

#include "app/gtk/HeldButtonMotion.h"

#include "app/gtk/AppIconTheme.h"
#include "app/gtk/QuickWiring.h"
#include "app/gtk/SettingsWiring.h"
#include "app/gtk/TabToolWiring.h"
#include "app/gtk/WelcomeWiring.h"
#include "palette/PaletteTargets.h"
#include "app/gtk/PaletteWiring.h"

#include "app/gtk/WindowServices.h"
#include "app/gtk/DownloadWiring.h"
#include "downloads/gtk/DownloadDesktop.h"
#include "app/gtk/LibraryWiring.h"
#include "library/gtk/LibraryWindow.h"
#include "app/OtherBrowserImport.h"
#include "sidebar/gtk/SpaceBar.h"
#include "app/gtk/DesktopNotifier.h"
#include "app/gtk/DisplayClipboard.h"
#include "app/gtk/UploadChooser.h"
#include "app/gtk/SpacesFileDialog.h"

#include "app/AppResources.h"
#include "app/AppVersion.h"
#include "app/OtherBrowser.h"
#include "app/DesktopSearchIndex.h"
#include "library/Bookmarks.h"
#include "library/StoreAlerts.h"
#include "library/ReadingList.h"
#include "app/FrontWindow.h"
#include "app/gtk/ToolkitRendering.h"
#include "tab/FaviconCache.h"
#include "tab/gtk/SoupFaviconFetcher.h"
#include "tab/WebsiteDataFolders.h"
#include "tab/gtk/WebKitDataStores.h"
#include "tab/gtk/PopupWindows.h"
#include "model/Browser.h"
#include "platform/LibsecretPasswords.h"
#include "platform/OwnerCheck.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "app/gtk/TranslationWiring.h"
#include "ui/gtk/MenuKeys.h"
#include "ui/gtk/IconThemeReading.h"
#include "ui/gtk/OwnIcons.h"

#include <giomm/simpleaction.h>
#include <glib-unix.h>
#include <glibmm/main.h>

#include <csignal>

namespace vimek::gtk {

void VimekApplication::on_startup()
{
    // The toolkit's start adds the application's icon folder to the display's icon theme
    // and begins reading the theme: with the program's own icons already among the
    // resources, that first reading finds them, and the first window draws each icon once.
    registerOwnIcons();
    Gtk::Application::on_startup();
    // Before any widget is made: each is named for a screen reader as it is first realized.
    nameNodesTheToolkitNamesByClass();
    // Decided before anything draws: the first window's renderer is fixed when it appears.
    m_rendering = applyRenderingChoice(*this);
    // About, the Library, a closed browser window or a popover leave no pictures behind for
    // the windows that draw after them.
    forgetPicturesOfClosedWindows();
    // Every window shows the browser's own icon, which the run command and the install
    // put into the desktop's icon theme.
    Gtk::Window::set_default_icon_name(applicationID);
    // Every window of the browser, the Library and the panels as much as the browser
    // windows, keeps a quick click whole while it lays out.
    signal_window_added().connect([](Gtk::Window* window) { keepClicksWholeAcrossLayout(*window); });
    startMenusBeforeTheirFirstItem();
    // The icon chosen on the Look page; drawn again only when the theme lost it.
    applyAppIcon(Settings::shared(), IconDrawing::IfMissing);
    // Once the theme's folders are settled: the application's own and, on a first start,
    // the one the icon was just drawn into.
    readIconThemeInBackground();
    // Nothing shows until the content-blocking list is found (or is left to compile);
    // keep the application alive until the first window is up.
    hold();
    m_holding = true;

    Settings& settings = Settings::shared();
    // The settings were read before anything could show; the first window tells what of
    // them could not be used. A settings file was there, so this is no first run: the
    // tour is not offered again for want of the setting that said it was done.
    if (settings.loadNotice()) {
        StoreAlerts::shared().report(*settings.loadNotice());
        if (!settings.isStored("welcomed"))
            settings.set("welcomed", true);
    }
    auto profile = paths::profileDirectory();
    // A clearing of website data that the last quit could not finish is done now, before
    // any page opens a store on those folders.
    finishPendingClear(profile, WebKitDataStores::shared().dataRoot(), WebKitDataStores::shared().cacheRoot());
    m_sessionStore = std::make_unique<SessionStore>(profile, SessionStore::Writing::OnWorkerThread);
    m_ruleStore = std::make_unique<WebKitContentRuleListStore>();
    m_blocker = std::make_unique<ContentBlocker>(*m_ruleStore, settings, [] { return shippedAdblockRules(); },
        [] { return shippedRuleStore(); });
    m_blocker->setShippedDigest([] { return shippedAdblockDigest(); });
    m_blocker->install().connect([this](CompiledRuleListPtr list) { installRules(list); });

    // Site icons: pages name them, the shared fetcher downloads them within the cache's
    // limits and decodes them with the toolkit's loaders; the cache keeps them for the rows
    // and tiles.
    FaviconCache::shared().setFetcher(&SoupFaviconFetcher::shared());

    m_services.time = &mainLoopTime();
    m_services.settings = &settings;
    m_services.sessionStore = m_sessionStore.get();
    m_services.dataStores = &WebKitDataStores::shared();
    m_services.makePageFactory = [this](Privacy privacy) {
        WebKitPageOptions options;
        options.softwareRendering = m_rendering.softwarePages;
        options.privateWindow = privacy == Privacy::Private;
        return std::make_unique<FilteredPageFactory>(options, m_blocker->listToInstall());
    };
    connectLibraryServices(m_services);
    m_folderSync = std::make_unique<FolderSyncWatcher>(Bookmarks::shared());
    m_services.mergeSyncFile = [this](Browser& b) { return m_folderSync->mergeNow(b); };
    m_feeds = std::make_unique<HttpFeedSource>();
    m_services.feeds = m_feeds.get();
    m_siteTools = std::make_unique<SiteToolWiring>(settings, [this] { return frontBrowser(keyWindowModel()); });
    m_siteTools->connect(m_services);
    m_services.reloadContentBlockers = [this](std::function<void()> done) { m_blocker->reload(std::move(done)); };
    m_services.otherBrowser = [] { return chooseOtherBrowser(httpsHandlers()); };
    m_services.openInOtherBrowser = [](const OtherBrowser& browser, const std::string& url) {
        openWithBrowser(browser, url);
    };
    static DisplayClipboard clipboard;
    m_services.clipboard = &clipboard;
    m_services.chooseFiles = chooseUploadFiles;
    static LibsecretPasswords passwords;
    m_services.passwords = &passwords;
    static LoginPasswordOwnerCheck ownerCheck;
    m_services.ownerCheck = &ownerCheck;
    m_services.openPopupWindow = openPopupWindow;
    static DesktopNotifier notifier(*this);
    m_services.showNotification = [](const DesktopNotification& n) { notifier.show(n); };
    connectPaletteTargets([this](const std::string& name) { runAction(name, std::nullopt); },
        [this](const std::string& name) { return has_action(name); }, [this] { m_blocker->reload(); });

    ServiceWiring::Hooks hooks;
    hooks.activate = [this] { presentFrontWindow(); };
    hooks.keyWindowModel = [this] { return keyWindowModel(); };
    m_wiring = std::make_unique<ServiceWiring>(settings, mainLoopTime(), std::move(hooks));
    m_wiring->checkAIKey();
    auto windowOf = [this](Browser& b) -> Gtk::Window* {
        for (auto& w : m_windows)
            if (&w->browser() == &b)
                return w.get();
        return nullptr;
    };
    m_downloads = std::make_unique<DownloadWiring>(
        settings, DownloadWiring::Hooks{[this] { return frontBrowser(keyWindowModel()); }, windowOf});
    m_extensions = std::make_unique<ExtensionWiring>(settings, [this] { return frontBrowser(keyWindowModel()); });
    m_services.chooseSavePath = [windowOf](Browser& b, const std::string& name, const std::filesystem::path& folder,
                                    std::function<void(std::optional<std::filesystem::path>)> done) {
        chooseSaveDestination(windowOf(b), name, folder, std::move(done));
    };
    m_services.assistant = &m_wiring->assistant();
    m_library = std::make_unique<LibraryWiring>(LibraryWiring::Hooks{
        [this] { return frontBrowser(keyWindowModel()); },
        [this](Browser& b) { presentWindowOf(b); },
        [this](LibraryWindow& window) { add_window(window); },
        &m_downloads->downloads(),
        &clipboard,
        &m_wiring->prompts(),
    });
    SpaceBar::setArcImporter([](Browser& b) { bringArcOver(b, importRoot()); });
    setSpacesFileChooser([windowOf](Browser& b, const SpacesFileRequest& request, ChosenFile done) {
        chooseSpacesFile(windowOf(b), request, std::move(done));
    });
    SettingsPageServices pageServices{.settings = &settings, .siteTools = m_siteTools.get(),
        .makeDefaultBrowser = [this] { makeDefaultBrowser(); }, .reloadContentBlockers = [this] { m_blocker->reload(); },
        .prompts = &m_wiring->prompts(), .hasPage = {}, .extensions = &m_extensions->extensions(),
        .frontWindow = [this] { return frontBrowser(keyWindowModel()); }};
    pageServices.assistant = &m_wiring->assistant();
    pageServices.showWelcomeTour = [this] { m_settingsWiring->pages().showWelcomeTour(); };
    pageServices.integrations = {[this] { m_quick->controller().registerQuickHotkey(); },
        [this] { return m_quick->controller().hotKeyAvailable(); },
        [] { indexForSpotlight(Settings::shared(), Bookmarks::shared(), ReadingList::shared(), DesktopSearchIndex::shared()); }};
    pageServices.passwords = m_services.passwords;
    pageServices.ownerCheck = m_services.ownerCheck;
    pageServices.clipboard = m_services.clipboard;
    pageServices.updates = [this]() -> UpdateService* { return m_updater.get(); };
    m_settingsWiring = std::make_unique<SettingsWiring>(pageServices,
        InternalPages::Hooks{[this] { return frontBrowser(keyWindowModel()); },
            [this]() -> Browser& { return openWindow(Privacy::Ordinary); }, [this](Browser& b) { presentWindowOf(b); }});
    m_welcome = std::make_unique<WelcomeWiring>(WelcomeWiring::Parts{&settings, m_wiring.get(), m_siteTools.get(),
        [this] { return frontBrowser(keyWindowModel()); }, [this] { m_blocker->reload(); },
        [this] { makeDefaultBrowser(); }});
    connectTabTools(appPaletteTargets(), settings, m_wiring->aiClient(), m_wiring->aiKeys(), m_wiring->assistant());
    connectBrowseForMe(appPaletteTargets(), settings, *m_wiring);
    connectWritingHelp(settings, *m_wiring);
    m_translation = std::make_unique<TranslationWiring>(settings, m_wiring->aiClient(), m_wiring->aiKeys(), mainLoopTime());

    m_updater = std::make_unique<Updater>(settings, mainLoopTime(), m_updateHttp, appVersion(),
        Updater::Hooks{[this] { return frontBrowser(keyWindowModel()); }});

    m_links = std::make_unique<ExternalLinks>(ExternalLinks::Hooks{
        [this] { return frontBrowser(keyWindowModel()); },
        [this]() -> Browser& { return openWindow(Privacy::Ordinary); },
        [this](Browser& b) { presentWindowOf(b); },
        [this](Browser& b, const std::string& url) { openMiniWindow(b, url); },
    });

    Launcher::Steps steps;
    steps.buildMenu = [this] { buildMenu(); };
    steps.startAgentServer = [this] { m_wiring->startAgentServer(); };
    // The first window waits for the list to be found or copied from the shipped store, but
    // not for a compilation: that takes many seconds, and the blocker says meanwhile that
    // pages are not protected.
    steps.loadContentBlockers = [this](std::function<void()> done) {
        m_blocker->reload(std::move(done), ContentBlocker::Wait::Briefly);
    };
    steps.openWindow = [this](std::function<void(Browser&)> beforeShowing) -> Browser& {
        return openWindow(Privacy::Ordinary, std::move(beforeShowing));
    };
    steps.showWelcomeTour = [this] { m_settingsWiring->pages().showWelcomeTour(); };
    steps.afterFirstWindow = [this](Browser&) {
        // A notification clicked while the browser was starting finds its tab among the
        // restored ones.
        for (auto& id : std::exchange(m_pendingNotificationTabs, {}))
            showNotificationTab(id);
        m_updater->checkIfDue();
        if (Browser* first = Browser::primary())
            m_folderSync->check(*first);
        // The desktop's search follows the bookmarks and the Reading List.
        m_desktopServices = startDesktopServices(Bookmarks::shared(), ReadingList::shared(), mainLoopTime(), [] {
            indexForSpotlight(Settings::shared(), Bookmarks::shared(), ReadingList::shared(), DesktopSearchIndex::shared());
        });
        m_quick->start();
        if (std::exchange(m_quickAtStart, false))
            m_quick->toggle();
        if (m_holding) {
            m_holding = false;
            release();
        }
    };
    m_launcher = std::make_unique<Launcher>(settings, *m_links, std::move(steps));

    // A click on a page's notification comes back as this action, with the tab's id; also
    // when it starts the browser.
    auto showTab = Gio::SimpleAction::create("show-tab", Glib::VARIANT_TYPE_STRING);
    showTab->signal_activate().connect([this](const Glib::VariantBase& parameter) {
        // The parameter comes from outside the browser: anything but one string is ignored.
        if (!parameter || !parameter.is_of_type(Glib::VARIANT_TYPE_STRING))
            return;
        std::string id = Glib::VariantBase::cast_dynamic<Glib::Variant<Glib::ustring>>(parameter).get();
        if (m_launcher && m_launcher->finished())
            showNotificationTab(id);
        else
            m_pendingNotificationTabs.push_back(id);
    });
    add_action(showTab);

    // GNOME Shell asks the browser's own bus name for bookmarks and Reading List pages; a
    // page picked there opens like a link from another application.
    m_searchProvider = std::make_unique<SearchProvider>(get_dbus_connection() ? get_dbus_connection()->gobj() : nullptr,
        DesktopSearchIndex::shared(),
        SearchProvider::Hooks{[this](const std::string& url) { m_links->open({url}); }, [this] { presentFrontWindow(); }});

    QuitSequence::Ports quitPorts;
    quitPorts.settings = &settings;
    quitPorts.prompts = &m_wiring->prompts();
    quitPorts.time = &mainLoopTime();
    quitPorts.dataStores = &WebKitDataStores::shared();
    quitPorts.profile = profile;
    quitPorts.windows = [] { return Browser::all(); };
    quitPorts.beforeSaving = [this] {
        for (auto& w : m_windows)
            w->saveFrame();
    };
    quitPorts.saveLibrary = [this](bool clearHistory) { m_wiring->atQuit(clearHistory); };
    quitPorts.holdWhileClearing = [this](bool clearing) {
        if (clearing) {
            hold();
            m_logoutInhibit = gtk_application_inhibit(gobj(), get_active_window() ? get_active_window()->gobj() : nullptr,
                GTK_APPLICATION_INHIBIT_LOGOUT, "Clearing website data");
            return;
        }
        if (m_logoutInhibit)
            uninhibit(m_logoutInhibit);
        m_logoutInhibit = 0;
        release();
    };
    quitPorts.exit = [this] {
        if (m_sessionStore)
            m_sessionStore->flush();
        // The report's last two seconds of counts go into the settings before they are written.
        m_siteTools->privacyReport().flush();
        Settings::shared().flush();
        quit();
    };
    m_quit = std::make_unique<QuitSequence>(std::move(quitPorts));

    // Every way out goes through the same quit: the signals a desktop or a terminal sends
    // and the end of the desktop session too, all unasked.
    for (int number : {SIGTERM, SIGINT, SIGHUP}) {
        m_signalSources.push_back(g_unix_signal_add(
            number,
            +[](gpointer self) -> gboolean {
                static_cast<VimekApplication*>(self)->quitApplication(QuitRequest::Unasked);
                return G_SOURCE_CONTINUE;
            },
            this));
    }
    signal_query_end().connect([this] { quitApplication(QuitRequest::Unasked); });

    m_quick = std::make_unique<QuickWiring>(settings, get_dbus_connection(),
        QuickWindowHooks{[this] { return frontBrowser(keyWindowModel()); },
            [this] { return &openWindow(Privacy::Ordinary); }, [this](Browser& b) { presentWindowOf(b); },
            [this](const std::string& url, Browser& opener) { openMiniWindow(opener, url); }});

    m_launcher->launchSetup();
}

} // namespace vimek::gtk
