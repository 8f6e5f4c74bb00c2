#include "app/gtk/VimekApplication.h"

#include "ai/panel/gtk/AIPanel.h"
#include "app/BookmarkCommands.h"
#include "app/FrontWindow.h"
#include "app/NotificationTab.h"
#include "app/OtherBrowserImport.h"
#include "app/gtk/EditCommands.h"
#include "app/gtk/LibraryWiring.h"
#include "app/gtk/SettingsWiring.h"
#include "app/gtk/WelcomeWiring.h"
#include "app/gtk/WindowKeys.h"
#include "app/gtk/WindowServices.h"
#include "library/Bookmarks.h"
#include "library/StoreAlerts.h"
#include "model/Browser.h"
#include "palette/PaletteTargets.h"
#include "platform/Settings.h"
#include "sitetools/page/gtk/MiniWindow.h"
#include "sitetools/search/Engine.h"
#include "tab/gtk/WebKitDataStores.h"
#include "tab/gtk/WebKitPage.h"

#include <glibmm/main.h>
#include <webkit/webkit.h>

namespace vimek::gtk {


namespace {

// The widget of a page made by the engine adapter.
Gtk::Widget* webPageWidget(Page& page)
{
    auto* p = dynamic_cast<WebKitPage*>(&page);
    return p ? Glib::wrap(p->widget()) : nullptr;
}

} // namespace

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

Browser* VimekApplication::keyWindowModel() const
{
    auto* active = const_cast<VimekApplication*>(this)->get_active_window();
    for (auto& w : m_windows)
        if (w.get() == active)
            return &w->browser();
    return nullptr;
}

Browser& VimekApplication::openWindow(Privacy privacy, std::function<void(Browser&)> beforeShowing)
{
    auto model = Browser::create(privacy, m_services);
    if (beforeShowing)
        beforeShowing(*model);
    WindowContext context;
    context.pageWidget = webPageWidget;
    context.menu = m_menu;
    context.siteTools = m_siteTools->siteTools();
    context.start.engineName = [] { return Engine::current(Settings::shared()).name; };
    context.start.aiAvailable = [this] { return m_services.assistant && m_services.assistant->available(); };
    context.start.bringArcOver = [](Browser& b) { bringArcOver(b, importRoot()); };
    context.bookmarkPage = [](Browser& b) { bookmarkPage(b, Bookmarks::shared()); };
    context.sidePanel = [this](Browser& browser, bool opening) -> Gtk::Widget* {
        return Gtk::make_managed<AIPanel>(browser, m_wiring->assistant().of(browser),
            opening ? AIPanel::Start::Opening : AIPanel::Start::Shown);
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
    // The first ordinary window restored the session: what it could not use, it says.
    if (m_sessionStore && privacy == Privacy::Ordinary)
        if (auto notice = std::exchange(m_sessionNoticeShown, true) ? std::nullopt : m_sessionStore->loadNotice())
            StoreAlerts::shared().report(*notice);
    m_downloads->windowOpened(*model);
    m_library->windowOpened(*model);
    m_windows.push_back(std::move(window));
    raw->present();
    windowShown(*model, *raw, m_windows.size() == 1);
    // Once the window is on screen, and the links handed over with it have become its tabs,
    // an empty window asks what to open and any other gives the keyboard to its page.
    std::weak_ptr<Browser> weak = model;
    Glib::signal_idle().connect_once([weak] {
        if (auto b = weak.lock())
            giveOpeningFocus(*b);
    });
    return *model;
}

void VimekApplication::windowClosed(BrowserWindow* window)
{
    // The window is still inside its own close handler; let it go on the next turn.
    Glib::signal_idle().connect_once([this, window] {
        for (auto it = m_windows.begin(); it != m_windows.end(); ++it)
            if (it->get() == window) {
                // The toolkit lets go of a closed window by itself, as it hides it or as it
                // destroys it; only one still held is taken out here.
                if ((*it)->gobj() && (*it)->get_application())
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

void VimekApplication::showNotificationTab(const std::string& id)
{
    openNotificationTab(id, [this](Browser& b) { presentWindowOf(b); });
}

} // namespace vimek::gtk
