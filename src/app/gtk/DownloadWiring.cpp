/*
 * Joins the download list to the engine, the settings and the windows. A download begun in a
 * network session arrives through the data stores' sink, is offered to the engine side with its
 * privacy, and is put to the policy of the page it came from. The constructor publishes the
 * manager and installs the callbacks; the destructor withdraws the shared ones before the members
 * go. Messages raised while there is no front window wait until one opens.
 */
#include "app/gtk/DownloadWiring.h"

#include "ui/gtk/FloatingPanels.h"

#include "downloads/gtk/DownloadDesktop.h"
#include "downloads/gtk/DownloadsPanel.h"
#include "model/Browser.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "sidebar/gtk/SpaceBar.h"
#include "tab/Tab.h"
#include "tab/gtk/WebKitDataStores.h"
#include "tab/gtk/WebKitPage.h"
#include "window/gtk/DownloadsIndicator.h"

#include <webkit/webkit.h>

#include <utility>

namespace vimek::gtk {

namespace {

// Every download a page starts is asked about by the tab that shows the page. One from a
// page no tab shows has nobody who asked for it, and is refused.
void askPage(WebKitDownload* download, std::function<void(bool)> answer)
{
    WebKitWebView* view = webkit_download_get_web_view(download);
    WebKitPage* page = view ? WebKitPage::forView(view) : nullptr;
    if (!page || !page->downloadPolicy) {
        answer(false);
        return;
    }
    // A missing request or response leaves its field as DownloadStart sets it, and the policy is
    // asked all the same.
    DownloadStart start;
    if (WebKitURIRequest* request = webkit_download_get_request(download))
        if (const char* uri = webkit_uri_request_get_uri(request))
            start.url = uri;
    if (WebKitURIResponse* response = webkit_download_get_response(download))
        if (const char* uri = webkit_uri_response_get_uri(response))
            start.responseURL = std::string(uri);
    page->downloadPolicy(start, std::move(answer));
}

} // namespace

DownloadWiring::DownloadWiring(Settings& settings, Hooks hooks)
    : m_settings(settings)
    , m_hooks(std::move(hooks))
{
    // The hooks are filled in the constructor's body, when every member exists, so a message
    // raised while the list is being loaded can already be kept in m_unsaid.
    DownloadsHooks d;
    d.time = &mainLoopTime();
    d.downloadsFolder = [] { return paths::downloadsDirectory(); };
    d.toast = [this](const std::string& text) { toast(text); };
    // The setting is read at each call, so a change counts from the next download on.
    d.askWhereToSave = [this] { return m_settings.boolValue("askWhereToSave"); };
    d.chooseDestination = [this](const std::string& name, const std::filesystem::path& folder,
                              std::function<void(std::optional<std::filesystem::path>)> answer) {
        // The front window is looked up when the dialog is wanted, not when the hook is made;
        // without one the dialog gets a null parent.
        Browser* front = m_hooks.frontBrowser();
        chooseSaveDestination(front ? m_hooks.windowOf(*front) : nullptr, name, folder, std::move(answer));
    };
    d.startDownload = [this](const std::string& url, DownloadPrivacy privacy) { return startDownload(url, privacy); };
    d.fileFinished = markDownloadedFile;
    // The manager comes first, because the engine side and the callbacks below refer to it.
    m_downloads = std::make_unique<Downloads>(DownloadsFile(paths::profileDirectory() / "downloads.json"), std::move(d));
    Downloads::setShared(m_downloads.get());
    m_engine = std::make_unique<WebKitDownloads>(*m_downloads);

    // The session decides the privacy: a persistent one gives Ordinary, any other Private.
    WebKitDataStores::shared().setDownloadSink([this](WebKitDownload* download, bool persistent) {
        m_engine->offer(download, persistent ? DownloadPrivacy::Ordinary : DownloadPrivacy::Private, askPage);
    });
    SpaceBar::setIndicatorFactory([this](Browser&) -> Gtk::Widget* {
        return Gtk::make_managed<DownloadsIndicator>(*m_downloads, [] { downloadsButtonAction(); });
    });

    DownloadViewHooks view;
    view.toast = [this](const std::string& text) { toast(text); };
    view.showInFolder = showFileInFolder;
    view.openFile = openDownloadedFile;
    view.openDownloadsFolder = [] {
        auto folder = paths::downloadsDirectory();
        (void)files::ensureDirectory(folder);
        openFolder(folder);
    };
    setDownloadsPanelHooks(std::move(view));
}

DownloadWiring::~DownloadWiring()
{
    // These callbacks outlive this object unless they are taken back, and several capture `this`;
    // a later call would then reach destroyed members.
    setDownloadsPanelHooks({});
    SpaceBar::setIndicatorFactory({});
    WebKitDataStores::shared().setDownloadSink({});
    Downloads::setShared(nullptr);
}

void DownloadWiring::toast(const std::string& text)
{
    if (Browser* front = m_hooks.frontBrowser())
        front->showToast(text);
    else
        m_unsaid.push_back(text);
}

void DownloadWiring::windowOpened(Browser& browser)
{
    // The exchange empties the list before the first toast is shown, so a text is shown in one
    // window only and one queued meanwhile can't disturb the loop.
    for (const auto& text : std::exchange(m_unsaid, {}))
        browser.showToast(text);
}

bool DownloadWiring::startDownload(const std::string& url, DownloadPrivacy privacy)
{
    // A download runs in a page's network session: the front window's current tab when it
    // is of the right kind, else the first page of any such window. Private downloads are
    // retried only in private windows, so they never reach the ordinary session.
    bool wantPrivate = privacy == DownloadPrivacy::Private;
    // Gives null for no tab, for a tab without a page and for a page that is not a WebKitPage.
    auto viewOf = [](Tab* tab) -> WebKitWebView* {
        auto* page = tab ? dynamic_cast<WebKitPage*>(tab->page()) : nullptr;
        return page ? page->view() : nullptr;
    };
    WebKitWebView* view = nullptr;
    if (Browser* front = m_hooks.frontBrowser(); front && front->isPrivate() == wantPrivate)
        view = viewOf(front->activeTab());
    for (const auto& browser : Browser::all()) {
        // Skips the search when the front window gave a view, and ends it after a hit, since the
        // break further down leaves only the loop over tabs.
        if (view)
            break;
        if (browser->isPrivate() != wantPrivate)
            continue;
        for (const auto& tab : browser->tabs())
            if ((view = viewOf(tab.get())))
                break;
    }
    // For example, a private download retried while only ordinary windows are open ends here with
    // false.
    if (!view)
        return false;
    m_engine->start(view, url, privacy);
    return true;
}

} // namespace vimek::gtk
