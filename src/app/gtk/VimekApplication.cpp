#include "app/gtk/VimekApplication.h"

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
#include "app/LibraryCommands.h"
#include "app/OtherBrowserImport.h"
#include "sidebar/gtk/SpaceBar.h"
#include "downloads/gtk/DownloadsPanel.h"
#include "ai/panel/gtk/AIPanel.h"
#include "app/gtk/DesktopNotifier.h"
#include "app/gtk/DisplayClipboard.h"
#include "app/gtk/UploadChooser.h"
#include "app/gtk/SpacesFileDialog.h"

#include "app/AppResources.h"
#include "app/BookmarkCommands.h"
#include "app/AppVersion.h"
#include "app/OtherBrowser.h"
#include "app/DesktopSearchIndex.h"
#include "library/Bookmarks.h"
#include "library/ReadingList.h"
#include "app/FrontWindow.h"
#include "app/MainMenu.h"
#include "app/NotificationTab.h"
#include "app/PasteAndGo.h"
#include "app/WindowCommands.h"
#include "app/gtk/EditCommands.h"
#include "app/gtk/ToolkitRendering.h"
#include "app/gtk/WindowKeys.h"
#include "tab/FaviconCache.h"
#include "tab/gtk/SoupFaviconFetcher.h"
#include "ui/gtk/AboutWindow.h"
#include "ui/gtk/FloatingPanels.h"
#include "tab/WebsiteDataFolders.h"
#include "tab/gtk/WebKitDataStores.h"
#include "tab/gtk/PopupWindows.h"
#include "tab/gtk/WebKitPage.h"
#include <webkit/webkit.h>
#include "model/Browser.h"
#include "platform/LibsecretPasswords.h"
#include "platform/OwnerCheck.h"
#include "app/ShortcutMenus.h"
#include "settings/gtk/ShortcutListView.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "ui/gtk/Theme.h"
#include "model/Overlay.h"
#include "sitetools/page/gtk/MiniWindow.h"
#include "sitetools/search/Engine.h"
#include "app/gtk/TranslationWiring.h"
#include "sitetools/responsive/gtk/ResponsiveWindow.h"

#include <giomm/desktopappinfo.h>
#include <giomm/menuitem.h>
#include <giomm/simpleaction.h>
#include <glib-unix.h>
#include <glibmm/main.h>

#include <csignal>

namespace vimek::gtk {

namespace {

// The widget of a page made by the engine adapter.
Gtk::Widget* webPageWidget(Page& page)
{
    auto* p = dynamic_cast<WebKitPage*>(&page);
    return p ? Glib::wrap(p->widget()) : nullptr;
}

} // namespace

VimekApplication::VimekApplication()
    : Gtk::Application(applicationID, Gio::Application::Flags::HANDLES_OPEN)
{
    // Registered with the desktop's session manager from start-up on, the program hears
    // when the session ends (query-end) and may hold it while website data is cleared.
    property_register_session() = true;
    // "vimek --quick" shows or hides Little Vimek in the running browser: desktops that
    // give programs no global shortcut bind their own key to it.
    add_main_option_entry(OptionType::BOOL, "quick", '\0', "Show or hide Little Vimek");
    signal_handle_local_options().connect(sigc::mem_fun(*this, &VimekApplication::onLocalOptions), false);
}

int VimekApplication::onLocalOptions(const Glib::RefPtr<Glib::VariantDict>& options)
{
    if (!options->contains("quick"))
        return -1;
    options->remove("quick");
    if (!register_application())
        return 1;
    if (!is_remote()) {
        m_quickAtStart = true;
        return -1;
    }
    activate_action("little-vimek");
    if (auto bus = get_dbus_connection())
        bus->flush_sync();
    return 0;
}

VimekApplication::~VimekApplication()
{
    for (unsigned source : m_signalSources)
        g_source_remove(source);
}

Glib::RefPtr<VimekApplication> VimekApplication::create() { return Glib::make_refptr_for_instance(new VimekApplication()); }

void VimekApplication::on_startup()
{
    Gtk::Application::on_startup();
    // Decided before anything draws: the first window's renderer is fixed when it appears.
    m_rendering = applyRenderingChoice(*this);
    // Every window shows the browser's own icon, which the run command and the install
    // put into the desktop's icon theme.
    Gtk::Window::set_default_icon_name(applicationID);
    // The icon chosen on the Look page; drawn again only when the theme lost it.
    applyAppIcon(Settings::shared(), IconDrawing::IfMissing);
    // Nothing shows until the content-blocking list is found (or is left to compile);
    // keep the application alive until the first window is up.
    hold();
    m_holding = true;

    Settings& settings = Settings::shared();
    auto profile = paths::profileDirectory();
    // A clearing of website data that the last quit could not finish is done now, before
    // any page opens a store on those folders.
    finishPendingClear(profile, WebKitDataStores::shared().dataRoot(), WebKitDataStores::shared().cacheRoot());
    m_sessionStore = std::make_unique<SessionStore>(profile, SessionStore::Writing::OnWorkerThread);
    m_ruleStore = std::make_unique<WebKitContentRuleListStore>();
    m_blocker = std::make_unique<ContentBlocker>(*m_ruleStore, settings, [] { return shippedAdblockRules(); },
        [] { return shippedRuleStore(); });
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
    steps.openWindow = [this]() -> Browser& { return openWindow(Privacy::Ordinary); };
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

void VimekApplication::on_activate()
{
    // A launch without links, once start-up has finished: bring a window forward, or open
    // one when none is left.
    if (!m_launcher || !m_launcher->finished())
        return;
    if (m_windows.empty()) {
        openWindow(Privacy::Ordinary);
        return;
    }
    presentFrontWindow();
}

void VimekApplication::openMiniWindow(Browser& model, const std::string& url)
{
    Gtk::Window* parent = nullptr;
    for (auto& w : m_windows)
        if (&w->browser() == &model)
            parent = w.get();
    WindowContext context;
    context.pageWidget = webPageWidget;
    MiniWindow::open(url, model, parent, context);
}

ResponsiveWindow::Hooks VimekApplication::responsiveHooks()
{
    ResponsiveWindow::Hooks hooks;
    // The device page is the site alone: no page scripts, no blockers, the inspector on.
    hooks.makePage = [software = m_rendering.softwarePages](std::shared_ptr<WebsiteDataStore> store) -> std::unique_ptr<Page> {
        auto* webkitStore = dynamic_cast<WebKitDataStore*>(store.get());
        if (!webkitStore)
            return nullptr;
        WebKitPageOptions options;
        options.session = webkitStore->session();
        options.softwareRendering = software;
        options.bare = true;
        return std::make_unique<WebKitPage>(options);
    };
    hooks.pageWidget = webPageWidget;
    hooks.frontBrowser = [this] { return frontBrowser(keyWindowModel()); };
    hooks.present = [this](Browser& b) { presentWindowOf(b); };
    return hooks;
}

void VimekApplication::presentWindowOf(Browser& model)
{
    for (auto& w : m_windows)
        if (&w->browser() == &model)
            w->present();
}

void VimekApplication::presentFrontWindow()
{
    if (Browser* front = frontBrowser(keyWindowModel()))
        presentWindowOf(*front);
}

void VimekApplication::on_open(const type_vec_files& files, const Glib::ustring&)
{
    std::vector<std::string> urls;
    for (auto& file : files)
        urls.push_back(file->get_uri());
    m_links->open(urls);
}

void VimekApplication::on_shutdown()
{
    MiniWindow::closeAll();
    ResponsiveWindow::closeShown();
    // The main loop has ended; whatever is still pending reaches the disk now.
    if (m_sessionStore)
        m_sessionStore->flush();
    Settings::shared().flush();
    m_quick.reset();
    m_windows.clear();
    m_extensions.reset();
    m_library.reset();
    SpaceBar::setArcImporter({});
    m_welcome.reset();
    m_settingsWiring.reset();
    m_downloads.reset();
    m_desktopServices.reset();
    m_searchProvider.reset();
    m_wiring.reset();
    Gtk::Application::on_shutdown();
}

Browser* VimekApplication::keyWindowModel() const
{
    auto* active = const_cast<VimekApplication*>(this)->get_active_window();
    for (auto& w : m_windows)
        if (w.get() == active)
            return &w->browser();
    return nullptr;
}

Browser& VimekApplication::openWindow(Privacy privacy)
{
    auto model = Browser::create(privacy, m_services);
    WindowContext context;
    context.pageWidget = webPageWidget;
    context.menu = m_menu;
    context.siteTools = m_siteTools->siteTools();
    context.start.engineName = [] { return Engine::current(Settings::shared()).name; };
    context.start.aiAvailable = [this] { return m_services.assistant && m_services.assistant->available(); };
    context.start.bringArcOver = [](Browser& b) { bringArcOver(b, importRoot()); };
    context.bookmarkPage = [](Browser& b) { bookmarkPage(b, Bookmarks::shared()); };
    context.sidePanel = [this](Browser& browser) -> Gtk::Widget* {
        return Gtk::make_managed<AIPanel>(browser, m_wiring->assistant().of(browser));
    };
    context.settingsPanes.has = [this](const std::string& pane) { return m_settingsWiring->hasPage(pane); };
    // The same way in as the space bar's: the front window, its overlay closed.
    context.settingsPanes.show = [this](Browser&, const std::string& pane) { m_settingsWiring->showSettingsPane(pane); };
    context.internalPage = [this](Browser& browser, const InternalPage& page) {
        return m_settingsWiring->makeInternalPage(browser, page);
    };
    context.welcomeTour = [this](Browser& browser) { return m_welcome->makeTour(browser); };
    // The first ordinary window of a run opens at the size the user left it.
    bool first = privacy == Privacy::Ordinary && m_windows.empty() && !m_rememberedWindowOpened;
    if (first)
        m_rememberedWindowOpened = true;
    auto window = std::make_unique<BrowserWindow>(
        model, std::move(context), first ? BrowserWindow::Frame::Remembered : BrowserWindow::Frame::Default);
    BrowserWindow* raw = window.get();
    followEditingFocus(*raw);
    installWindowKeys(*raw);
    raw->closed().connect([this, raw] { windowClosed(raw); });
    // Another computer may have written the sync file while the browser was in the back.
    raw->property_is_active().signal_changed().connect([this, raw] {
        if (raw->is_active())
            if (Browser* first = Browser::primary())
                m_folderSync->check(*first);
    });
    add_window(*raw);
    m_wiring->windowOpened(*model, *raw);
    m_downloads->windowOpened(*model);
    m_library->windowOpened(*model);
    m_windows.push_back(std::move(window));
    raw->present();
    windowShown(*model, *raw, m_windows.size() == 1);
    // Once the window is on screen, and the links handed over with it have become its tabs,
    // an empty window asks what to open and any other gives the keyboard to its page.
    std::weak_ptr<Browser> weak = model;
    Glib::signal_idle().connect_once([weak] {
        auto b = weak.lock();
        if (!b)
            return;
        if (asksWhatToOpen(*b))
            b->setOverlay(Overlay{PaletteMode::NewTab});
        else if (!b->overlay())
            b->focusActivePage();
    });
    return *model;
}

void VimekApplication::windowClosed(BrowserWindow* window)
{
    // The window is still inside its own close handler; let it go on the next turn.
    Glib::signal_idle().connect_once([this, window] {
        for (auto it = m_windows.begin(); it != m_windows.end(); ++it)
            if (it->get() == window) {
                remove_window(**it);
                m_windows.erase(it);
                break;
            }
        // A window closed as the application shuts down (its services already gone) asks
        // for no second quit.
        if (m_windows.empty() && m_wiring)
            quitApplication();
    });
}

void VimekApplication::quitApplication(QuitRequest how)
{
    if (!m_quit) {
        quit();
        return;
    }
    // The last window may already be gone: stay alive while the quit runs.
    hold();
    m_quit->request(how);
    release();
}

void VimekApplication::installRules(const CompiledRuleListPtr& list)
{
    // Pages made from now on get the list through their window's factory...
    for (FilteredPageFactory* factory : FilteredPageFactory::live())
        factory->setRuleList(list);
    // ...and pages already open get it in their own content manager.
    for (auto& b : Browser::all())
        for (auto& tab : b->tabs())
            if (auto* page = dynamic_cast<WebKitPage*>(tab->page()))
                installRuleList(webkit_web_view_get_user_content_manager(page->view()), list);
}

void VimekApplication::makeDefaultBrowser()
{
    auto info = Gio::DesktopAppInfo::create(std::string(applicationID) + ".desktop");
    if (!info)
        return;
    try {
        info->set_as_default_for_type("x-scheme-handler/http");
        info->set_as_default_for_type("x-scheme-handler/https");
    } catch (const Glib::Error& e) {
        g_warning("Could not make Vimek the default browser: %s", e.what());
    }
}

void VimekApplication::showNotificationTab(const std::string& id)
{
    openNotificationTab(id, [this](Browser& b) { presentWindowOf(b); });
}

void VimekApplication::showAbout()
{
    showAboutWindow(AboutVersion{appVersion(), appBuild()}, *m_updater, m_blocker.get());
}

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
    if (auto section = librarySectionForAction(action))
        return m_library->open(*section);
    if (action == "responsive-design") {
        if (Browser* front = frontBrowser(keyWindowModel()))
            ResponsiveWindow::open(*front, responsiveHooks());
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
        for (auto& w : m_windows)
            w->present();
        return;
    }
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
    if (!item.keys.empty())
        set_accels_for_action(item.detailedAction(), std::vector<Glib::ustring>(item.keys.begin(), item.keys.end()));
    if (has_action(item.action))
        return;
    Glib::RefPtr<Gio::SimpleAction> action;
    if (item.target) {
        action = Gio::SimpleAction::create(item.action, Glib::VARIANT_TYPE_INT32);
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
                if (!item.shownKeys.empty())
                    entry->set_attribute_value("accel", Glib::Variant<Glib::ustring>::create(item.shownKeys));
                part->append_item(entry);
                addMenuAction(item);
            }
            submenu->append_section(part);
        }
        m_menu->append_submenu(definition.title, submenu);
    }
    for (auto& item : commandsWithoutItems())
        addMenuAction(item);
}

} // namespace vimek::gtk
