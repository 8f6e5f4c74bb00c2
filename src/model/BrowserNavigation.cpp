// What a window does for its tabs' navigations and pages: peeks and new tabs from modifier
// clicks, routed links, visits, site answers and icons, questions to the user, and the
// spare page that the next new tab takes.
#include "model/Browser.h"

#include "platform/HostNames.h"
#include "tab/FaviconCache.h"
#include "tab/SitePermissions.h"
#include "tab/TypedText.h"

#include <gio/gio.h>
#include <giomm/icon.h>

#include <algorithm>

namespace vimek {

namespace {

// The site's icon for a prompt, when the cache has one.
Glib::RefPtr<Gio::Icon> promptImage(FaviconCache& cache, const std::string& host)
{
    auto image = cache.imageForHost(host);
    if (!image)
        return {};
    GBytes* bytes = g_bytes_new(image->png.data(), image->png.size());
    GIcon* icon = g_bytes_icon_new(bytes);
    g_bytes_unref(bytes);
    return Glib::wrap(icon, false);
}

} // namespace

PromptPresenter& Browser::prompts() const
{
    return m_services.prompts ? *m_services.prompts : PromptPresenter::shared();
}

FaviconCache& Browser::favicons() const
{
    return m_services.favicons ? *m_services.favicons : FaviconCache::shared();
}

Glib::RefPtr<Gio::Icon> Browser::siteIcon(const std::string& host) const
{
    return promptImage(favicons(), host);
}

bool Browser::isShownInSplit(const Tab& tab) const
{
    return std::find(m_split.begin(), m_split.end(), tab.id()) != m_split.end();
}

void Browser::openPeek(const std::string& url)
{
    auto peeked = makeTab(freshRecord(url));
    peeked->load();
    setPeekTab(std::move(peeked));
}

void Browser::announceRoute(const Uuid& spaceID)
{
    for (const auto& space : m_spaces) {
        if (space.id == spaceID) {
            showToast("Air Traffic Control sent it to " + space.name);
            return;
        }
    }
}

std::optional<Uuid> Browser::routedSpace(const std::string& url) const
{
    // Routing rules never see what a private window opens.
    if (isPrivate() || !url.starts_with("http") || !m_services.routeLink)
        return std::nullopt;
    std::vector<Uuid> ids;
    for (const auto& s : m_spaces)
        ids.push_back(s.id);
    auto routed = m_services.routeLink(url, ids);
    if (!routed || std::find(ids.begin(), ids.end(), *routed) == ids.end())
        return std::nullopt;
    return routed;
}

bool Browser::openRoutedLink(const std::string& url)
{
    auto space = routedSpace(url);
    if (!space)
        return false;
    TabRecord record = freshRecord(url);
    record.space = *space;
    Tab& placed = openTab(makeTab(std::move(record)));
    selectTab(placed);
    announceRoute(*space);
    changed();
    return true;
}

void Browser::openLinkInNewTab(Tab& from, const std::string& url, TabFocus focus)
{
    Uuid space = m_activeSpaceID;
    if (auto routed = routedSpace(url)) {
        space = *routed;
        if (space != m_activeSpaceID)
            announceRoute(space);
    }
    TabRecord record = freshRecord(url);
    record.space = space;
    Tab& placed = openTab(makeTab(std::move(record)), &from);
    if (focus == TabFocus::Front)
        selectTab(placed);
    else
        placed.load();
    changed();
}

void Browser::splitWithURL(const std::optional<std::string>& url)
{
    Tab* current = activeTab();
    if (!current)
        return;
    Tab* other = nullptr;
    if (url) {
        // An address from the palette or a page's link menu goes through the same rule as
        // typed text, so a javascript: link never runs in the new pane.
        auto address = isScriptAddress(*url) ? std::nullopt : addressForInput(*url);
        if (!address)
            return;
        other = &openTab(makeTab(freshRecord(*address)), current);
        other->load();
    } else if (isShowingSplit()) {
        // The menu item toggles: pressed while two tabs show side by side, it ends that.
        m_split.clear();
        changed();
        return;
    } else {
        for (Tab* t : sidebarTabs())
            if (t->id() != current->id()) {
                other = t;
                break;
            }
        if (other) {
            other->load();
        } else {
            other = &openTab(makeTab(freshRecord("")), current);
            other->load();
            m_overlay = Overlay{PaletteMode::Address};
        }
    }
    m_split = {current->id(), other->id()};
    m_splitRatio = 0.5;
    changed();
}

void Browser::recordVisit(const std::string& url, const std::string& title)
{
    // Private browsing leaves no history behind, whatever the caller checked.
    if (isPrivate() || !m_services.recordVisit)
        return;
    m_services.recordVisit(url, title, m_privacy);
}

void Browser::visitTitled(const std::string& url, const std::string& title)
{
    if (isPrivate() || !m_services.visitTitled)
        return;
    m_services.visitTitled(url, title);
}

std::optional<bool> Browser::sitePermission(const std::string& host, const std::string& kind)
{
    return sitepermissions::lookup(settings(), host, kind);
}

bool Browser::wantsSiteIcon(Tab& tab, const std::string& host)
{
    if (!tab.favicon())
        return true;
    auto cached = favicons().imageForHost(host);
    if (!cached)
        return true;
    // The tab shows the site's known icon; a page of the same site needs no new fetch.
    tab.setFavicon(cached);
    return false;
}

void Browser::fetchSiteIcon(const std::string& host, const std::string& iconURL, std::function<void(FaviconImagePtr)> done)
{
    // A private window's icons stay in memory: private browsing leaves nothing on disk.
    auto storage = isPrivate() ? FaviconStorage::MemoryOnly : FaviconStorage::Disk;
    favicons().fetch(iconURL, host, storage, std::move(done));
}

void Browser::setCompatPrompt(std::optional<Uuid> tabID)
{
    if (m_compatPrompt == tabID)
        return;
    m_compatPrompt = tabID;
    // The bar is not saved: publish it without scheduling a save.
    m_changedSignal.emit();
}

void Browser::pageReportsUnsupportedBrowser(Tab& tab)
{
    setCompatPrompt(tab.id());
}

std::optional<std::string> Browser::applicationNameForScheme(const std::string& scheme)
{
    if (m_services.applicationForScheme)
        return m_services.applicationForScheme(scheme);
    return TabNavigationHost::applicationNameForScheme(scheme);
}

void Browser::openExternally(const std::string& url)
{
    if (m_services.openExternally) {
        m_services.openExternally(url);
        return;
    }
    TabNavigationHost::openExternally(url);
}

void Browser::noApplicationForScheme(const std::string& scheme)
{
    showToast("No application on this computer opens " + scheme + ": links.");
}

void Browser::askOpenInApp(const OpenInAppQuestion& question, std::function<void(OpenInAppAnswer)> answer)
{
    PromptContent promptContent;
    promptContent.icon = "arrow.up.forward.app";
    promptContent.image = promptImage(favicons(), question.pageName);
    promptContent.title = "Open " + question.applicationName + "?";
    promptContent.message = question.pageName + " wants to open a " + question.scheme + ": link in " + question.applicationName + ".";
    promptContent.buttons = {"Cancel", "Open " + question.applicationName};
    promptContent.cancel = 0;
    promptContent.toggle = "Always open " + question.scheme + ": links";
    promptContent.toggleOn = false;
    prompts().present(std::move(promptContent), m_window, [answer = std::move(answer)](PromptResult result) {
        OpenInAppAnswer a;
        a.open = result.button == 1;
        a.always = a.open && result.checked;
        answer(a);
    });
}

void Browser::askSignInCredentials(const std::string& host, SignInConnection connection, SignInAnswer answer)
{
    PromptContent promptContent;
    promptContent.icon = "person.badge.key";
    promptContent.image = promptImage(favicons(), host);
    promptContent.title = "Sign in to " + host;
    // Without TLS the name and password cross the network as they were typed: whoever is
    // on the way (the café's network, a proxy) can read them, and the user should know.
    promptContent.message = connection == SignInConnection::Encrypted
        ? host + " wants a name and a password. They're sent to the site only, for this session."
        : host + " wants a name and a password. This connection isn't secure: they're sent unencrypted, and others on the network can read them.";
    promptContent.fields = {PromptField{"Name", "", false}, PromptField{"Password", "", true}};
    promptContent.buttons = {"Sign In", "Cancel"};
    promptContent.cancel = 1;
    promptContent.toggleOn = false;
    prompts().present(std::move(promptContent), m_window, [answer = std::move(answer)](PromptResult result) {
        if (result.button == 0 && result.values.size() == 2) {
            answer(std::make_pair(result.values[0], result.values[1]));
            return;
        }
        answer(std::nullopt);
    });
}

bool Browser::assistantAvailable() const
{
    return !isPrivate() && m_services.assistant && m_services.assistant->available();
}

void Browser::askAssistantAboutPage()
{
    if (assistantAvailable())
        m_services.assistant->askAboutPage(*this);
}

void Browser::askAssistantAboutSelection(Tab& tab, const std::optional<std::string>& prompt)
{
    if (assistantAvailable())
        m_services.assistant->askAboutSelection(*this, tab, prompt);
}

void Browser::makeSparePage()
{
    if (m_sparePage || isPrivate() || !m_pageFactory)
        return;
    // A spare is memory held for a tab that may never come; a machine short of memory
    // needs it more, and the next new tab simply builds its own page meanwhile.
    if (double wait = shortOfMemoryFor(); wait > 0)
        return scheduleSparePage(wait);
    m_sparePage = m_pageFactory->makePage(m_dataStore);
    if (m_sparePage)
        m_sparePage->warmUp();
}

void Browser::scheduleSparePage(double seconds)
{
    std::weak_ptr<Browser> weak = weak_from_this();
    m_spareWork = time().after(seconds, [weak] {
        if (auto self = weak.lock())
            self->makeSparePage();
    });
}

} // namespace vimek
