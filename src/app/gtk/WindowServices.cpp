#include "app/gtk/WindowServices.h"

#include "library/Bookmarks.h"
#include "library/History.h"
#include "model/Browser.h"
#include "sitetools/search/Engine.h"
#include "tab/Page.h"
#include "tab/Tab.h"
#include "tab/gtk/PageKeyRouting.h"

#include <glibmm/main.h>
#include <gtkmm/window.h>

#include <malloc.h>

namespace vimek {

namespace {

class SharedBookmarkTree final : public BookmarkTreeSource {
public:
    json::Json bookmarkTreeJSON() const override { return json::encodeValue(Bookmarks::shared().items()); }
    bool treeReady() const override { return Bookmarks::shared().isLoaded(); }
    void whenTreeReady(std::function<void()> then) override { Bookmarks::shared().whenLoaded(std::move(then)); }
};

} // namespace

void connectLibraryServices(BrowserServices& services)
{
    Settings* settings = services.settings;
    services.searchTemplate = [settings] { return Engine::current(*settings).url; };
    static SharedBookmarkTree bookmarkTree;
    services.bookmarks = &bookmarkTree;
    services.recordVisit = [](const std::string& url, const std::string& title, Privacy privacy) {
        History::shared().recordVisit(
            url, title, privacy == Privacy::Private ? WindowKind::Private : WindowKind::Ordinary);
    };
    services.visitTitled = [](const std::string& url, const std::string& title) {
        History::shared().noteTitle(url, title);
    };
    services.visitTitle = [](const std::string& url) -> std::optional<std::string> {
        const auto* entry = History::shared().entry(url);
        if (!entry || entry->title.empty())
            return std::nullopt;
        return entry->title;
    };
}

namespace {

// The spare page starts a web process of its own. While the first window's pages are still
// loading it would take processor time from them, on a busy machine most of all, so it
// waits until they have loaded, for this long at most.
constexpr double spareWaitLimit = 5.0;
constexpr unsigned spareRecheckMilliseconds = 100;

bool pagesLoading(const Browser& browser)
{
    // The engine calls a page loading only once its web process has begun the load; until
    // the first commit the tab's own start time says the load is still on its way.
    for (const auto& tab : browser.tabs())
        if (tab->page() && (tab->page()->isLoading() || tab->loadStart))
            return true;
    return false;
}

void makeSpareOnceLoaded(std::weak_ptr<Browser> weak, double waited)
{
    auto browser = weak.lock();
    if (!browser)
        return;
    if (waited < spareWaitLimit && pagesLoading(*browser)) {
        Glib::signal_timeout().connect_once([weak, waited] { makeSpareOnceLoaded(weak, waited + spareRecheckMilliseconds / 1000.0); },
            spareRecheckMilliseconds);
        return;
    }
    browser->makeSparePage();
    // Start-up is over once the spare is made: what it parsed and built for the first
    // window (the session file, the settings, the rule list's lookup) is freed, and giving
    // those pages back to the system keeps the browser process to what it holds from now
    // on. Run when the main loop has nothing else to do.
    Glib::signal_idle().connect_once([] { malloc_trim(0); }, Glib::PRIORITY_LOW);
}

} // namespace

void windowShown(Browser& model, Gtk::Window& window, bool firstWindow)
{
    routePageKeys(window.gobj());
    if (!firstWindow || model.isPrivate())
        return;
    std::weak_ptr<Browser> weak = model.shared_from_this();
    Glib::signal_timeout().connect_once([weak] { makeSpareOnceLoaded(weak, Browser::sparePageDelay); },
        static_cast<unsigned>(Browser::sparePageDelay * 1000));
}

} // namespace vimek
