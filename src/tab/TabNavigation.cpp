// How a tab loads its pages: the navigation policy's answers, the commit and the finish
// of each load, and the page's wiring to the tab.
#include "tab/TabNavigation.h"

#include "platform/HostNames.h"
#include "platform/MainLoopPost.h"
#include "platform/Settings.h"
#include "tab/SitePermissions.h"
#include "tab/Tab.h"
#include "tab/UserAgents.h"

#include <cmath>

namespace vimek {

TabNavigation::TabNavigation(Tab& tab)
    : m_tab(tab)
{
}

TabNavigation::~TabNavigation()
{
    detach();
}

std::shared_ptr<TabHost> TabNavigation::host() const
{
    return m_tab.host();
}

void TabNavigation::attach(Page& page)
{
    detach();
    m_page = &page;
    m_alive = std::make_shared<int>(0);
    // The icon a restored tab shows is its recorded page's.
    m_committedOrigin = sitepermissions::siteOrigin(m_tab.record().url);
    // The page belongs to the tab, which owns this object; detach() runs before either goes.
    page.navigationPolicy = [this](const NavigationRequest& request, Page::PolicyReply reply) {
        decideNavigation(request, std::move(reply));
    };
    page.responsePolicy = [this](const NavigationResponse& response) { return decideResponse(response); };
    page.downloadPolicy = [this](const DownloadStart& start, Page::DownloadReply reply) {
        admitDownload(start, std::move(reply));
    };
    m_connections.push_back(page.committed.connect([this] { commitNavigation(); }));
    m_connections.push_back(page.finished.connect([this] { finishNavigation(); }));
    m_connections.push_back(page.titleChanged.connect([this] { titleChanged(); }));
    m_connections.push_back(page.failedBeforeCommit.connect([this](const PageLoadError& e) { failBeforeCommit(e); }));
    m_connections.push_back(page.contentProcessEnded.connect([this] { contentProcessEnded(); }));
    page.contextMenu = [this](const PageMenuFacts& facts) { return buildContextMenu(facts); };
    page.pageTakesKey = [this](unsigned modifiers, const std::string& key) { return pageTakesKey(modifiers, key); };
    m_connections.push_back(page.contextMenuChosen.connect([this](const PageMenuEntry& e) { runContextMenuEntry(e); }));
    m_connections.push_back(page.signInRequested.connect([this](const SignInChallenge& c) { answerSignIn(c); }));
    m_connections.push_back(page.scriptMessage.connect(
        [this](const std::string& handler, const nlohmann::json& body) { receiveScriptMessage(handler, body); }));
    m_connections.push_back(page.scriptMessageWithReply.connect(
        [this](const std::string& handler, const nlohmann::json& body, const Page::ScriptReply& reply) {
            receiveMessageWithReply(handler, body, reply);
        }));
    m_connections.push_back(page.scriptDialogRequested.connect([this](const ScriptDialogRequest& r) { answerScriptDialog(r); }));
    m_connections.push_back(page.fileChooserRequested.connect([this](const FileChooserRequest& r) { answerFileChooser(r); }));
    m_connections.push_back(page.permissionRequested.connect([this](const PermissionRequest& r) { answerPermission(r); }));
    m_connections.push_back(page.closeRequested.connect([this] {
        if (auto window = host())
            window->pageClosedItself(m_tab);
    }));
    page.allowNewWindow = [this](const NewWindowRequest& r) { return allowNewWindow(r); };
    page.newWindowReady = [this](std::unique_ptr<Page> p, const NewWindowRequest& r, const NewWindowFeatures& f) {
        openNewWindow(std::move(p), r, f);
    };
}

void TabNavigation::detach()
{
    for (auto& c : m_connections)
        c.disconnect();
    m_connections.clear();
    if (m_page) {
        m_page->navigationPolicy = nullptr;
        m_page->responsePolicy = nullptr;
        m_page->downloadPolicy = nullptr;
        m_page->contextMenu = nullptr;
        m_page->pageTakesKey = nullptr;
        m_page->allowNewWindow = nullptr;
        m_page->newWindowReady = nullptr;
    }
    m_page = nullptr;
    m_alive.reset();
    m_errorPageLoading = false;
    m_visitURL.reset();
}

void TabNavigation::decideNavigation(const NavigationRequest& request, Page::PolicyReply reply)
{
    using Kind = NavigationDecision::Kind;
    auto window = host();
    if (!window || !m_page) {
        reply(PolicyVerdict::Allow);
        return;
    }
    if (m_tab.holdsAnswer() && request.url != "about:blank") {
        // A page the browser wrote goes only where the user sends it: no refresh, form or
        // script of its own moves it on. Once the user follows a link it is a tab like any.
        if (!request.userGesture) {
            reply(PolicyVerdict::Cancel);
            return;
        }
        m_tab.setHoldsAnswer(false);
    }
    // Something the user did is what lets a download start: a click in any frame, or an
    // address the user opened (only for the page itself, not for its frames).
    if (request.userGesture)
        m_gestureAt = m_tab.now();
    if (request.frame == FrameTarget::MainFrame) {
        m_openedAt = m_tab.now();
        m_openedChain = {request.url};
    } else if (request.redirect && !m_openedChain.empty() && m_openedAt
        && m_tab.now().since(*m_openedAt) < downloadSpacing) {
        // The address the user opened may reach its file through redirects; a page that
        // sends itself elsewhere by script is no part of that chain.
        m_openedChain.push_back(request.url);
    }
    auto settings = PolicySettings::read(window->tabSettings());
    auto decision = m_policy.decideAction(request, settings, m_page->customUserAgent(), m_tab.now());
    switch (decision.kind) {
    case Kind::Allow:
        if (decision.javaScript)
            m_page->setJavaScriptEnabled(*decision.javaScript);
        reply(PolicyVerdict::Allow);
        return;
    case Kind::Download:
        reply(PolicyVerdict::Download);
        return;
    case Kind::Cancel:
        reply(PolicyVerdict::Cancel);
        return;
    case Kind::ShowRestrictedPort:
        // The engine would show an empty page and forget the address: the browser's error
        // page says why, and the tab keeps the address the user asked for.
        reply(PolicyVerdict::Cancel);
        showRestrictedPortError(decision.url);
        return;
    default:
        break;
    }
    // Everything else stops this navigation and does something else instead.
    reply(PolicyVerdict::Cancel);
    switch (decision.kind) {
    case Kind::OpenPeek:
        window->openPeek(decision.url);
        return;
    case Kind::OpenTabInBackground:
        window->openLinkInNewTab(m_tab, decision.url, TabFocus::Background);
        return;
    case Kind::OpenTabInFront:
        window->openLinkInNewTab(m_tab, decision.url, TabFocus::Front);
        return;
    case Kind::LoadInstead:
        m_tab.navigate(decision.url);
        return;
    case Kind::ReloadWithUserAgent:
        m_page->setCustomUserAgent(decision.userAgent);
        m_tab.loadStart = m_tab.now();
        m_page->loadURL(decision.url);
        return;
    case Kind::OpenExternally:
        window->openExternally(decision.url);
        return;
    case Kind::AskOpenInApp:
        askToOpenInApp(decision);
        return;
    default:
        return;
    }
}

PolicyVerdict TabNavigation::decideResponse(const NavigationResponse& response)
{
    using Kind = NavigationDecision::Kind;
    auto window = host();
    if (!window || !m_page)
        return response.canShowMimeType ? PolicyVerdict::Allow : PolicyVerdict::Download;
    auto settings = PolicySettings::read(window->tabSettings());
    auto decision = m_policy.decideResponse(response, settings, m_page->customUserAgent());
    switch (decision.kind) {
    case Kind::Download:
        // Whether it may go is asked once the engine announces the download, as for every
        // other download; what only the response knows is kept for that question.
        if (response.mainFrame)
            m_mainFrameFile = response.url;
        return PolicyVerdict::Download;
    case Kind::ReloadWithUserAgent: {
        m_page->setCustomUserAgent(decision.userAgent);
        std::weak_ptr<int> alive = m_alive;
        std::string url = decision.url;
        postToMainLoop([this, alive, url] {
            if (alive.lock() && m_page) {
                m_tab.loadStart = m_tab.now();
                m_page->loadURL(url);
            }
        });
        return PolicyVerdict::Cancel;
    }
    default:
        if (decision.javaScript)
            m_page->setJavaScriptEnabled(*decision.javaScript);
        return PolicyVerdict::Allow;
    }
}

void TabNavigation::commitNavigation()
{
    m_visitURL.reset();
    auto window = host();
    if (!window || !m_page)
        return;
    auto& settings = window->tabSettings();
    const auto& url = m_tab.record().url;
    auto site = displayHost(url);

    applySiteZoom(site);
    m_locationAnswer.reset();
    // What the page that went left on screen goes with it: the address of the link it had
    // under the pointer, its tooltip, and on another origin its icon, so that no page is
    // shown with another's words or identity. The new site's icon comes once it has loaded.
    m_tab.setHoverLink(std::nullopt);
    m_page->clearTooltip();
    auto origin = sitepermissions::siteOrigin(url);
    if (origin != m_committedOrigin)
        m_tab.setFavicon(nullptr);
    m_committedOrigin = origin;
    // The tracker report starts afresh with each page.
    window->pageCommitted(m_tab);

    if (m_tab.loadStart) {
        double ms = m_tab.now().since(*m_tab.loadStart) * 1000;
        settings.set("lastPageOpenMS", static_cast<std::int64_t>(std::trunc(std::max(0.0, ms))));
        m_tab.loadStart.reset();
    }
    if (m_tab.muted())
        m_page->setMuted(true);

    applySitePermissions(url);
    applyBoosts(site, false);
    m_tab.setReading(false);
}

void TabNavigation::finishNavigation()
{
    didFinishLoad();
    if (auto window = host()) {
        window->scheduleSave();
        window->scheduleTrim();
    }
}

void TabNavigation::didFinishLoad()
{
    auto window = host();
    if (!window || !m_page)
        return;
    if (m_tab.savedScroll) {
        auto offset = static_cast<long long>(std::trunc(*m_tab.savedScroll));
        m_tab.savedScroll.reset();
        m_page->evaluateScript("window.scrollTo(0," + std::to_string(offset) + ")", ScriptWorld::page(), {});
    }
    if (m_errorPageLoading) {
        // The built-in error page is no visit, has no site rules and no icon.
        m_errorPageLoading = false;
        return;
    }
    auto site = displayHost(m_tab.record().url);
    recordVisit();
    applySiteRules(site);
    applyBoosts(site, true);
    if (window->wantsSiteIcon(m_tab, site))
        fetchIcon();
}

} // namespace vimek
