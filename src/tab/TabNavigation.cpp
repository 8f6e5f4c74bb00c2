#include "tab/TabNavigation.h"

#include "platform/HostNames.h"
#include "platform/MainLoopPost.h"
#include "platform/Settings.h"
#include "tab/ErrorPage.h"
#include "tab/HostPrefetch.h"
#include "tab/PageScripts.h"
#include "tab/Tab.h"
#include "tab/TitleRules.h"
#include "tab/UserAgents.h"

#include <glib.h>

#include <cmath>

namespace vimek {

namespace {

// One entry of a settings key that holds a JSON object keyed by display host.
std::optional<nlohmann::json> siteEntry(Settings& settings, const std::string& key, const std::string& host)
{
    auto value = settings.value(key);
    if (!value || !value->is_object())
        return std::nullopt;
    auto it = value->find(host);
    if (it == value->end())
        return std::nullopt;
    return *it;
}

} // namespace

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
    // The page belongs to the tab, which owns this object; detach() runs before either goes.
    page.navigationPolicy = [this](const NavigationRequest& request, Page::PolicyReply reply) {
        decideNavigation(request, std::move(reply));
    };
    page.responsePolicy = [this](const NavigationResponse& response) { return decideResponse(response); };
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

void TabNavigation::noteUpgradedToHttps(const std::string& url)
{
    m_upgradedToHttps.insert(url);
}

bool TabNavigation::isUpgradeOf(const std::string& typed, const std::string& url)
{
    // The text named no scheme and the address is the text itself made https: its host is
    // the host the text starts with. A search or a site shortcut also comes out as https,
    // but for another host, and must never be retried in the clear.
    std::string text = typed;
    auto first = text.find_first_not_of(" \t\n");
    if (first == std::string::npos || text.find("://") != std::string::npos || !url.starts_with("https://"))
        return false;
    text = text.substr(first, text.find_last_not_of(" \t\n") - first + 1);
    auto typedHost = hostOfAddress("https://" + text);
    auto host = hostOfAddress(url);
    return typedHost && host && g_ascii_strcasecmp(typedHost->c_str(), host->c_str()) == 0;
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
    if (request.frame == FrameTarget::MainFrame)
        m_openedAt = m_tab.now();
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
    case Kind::AskOpenInApp: {
        auto application = window->applicationNameForScheme(decision.scheme);
        if (!application)
            return window->noApplicationForScheme(decision.scheme);
        OpenInAppQuestion question;
        question.applicationName = *application;
        question.scheme = decision.scheme;
        question.pageName = displayHost(m_tab.record().url);
        if (question.pageName.empty())
            question.pageName = "This page";
        std::weak_ptr<TabHost> weakWindow = window;
        std::string url = decision.url;
        std::string scheme = decision.scheme;
        window->askOpenInApp(question, [weakWindow, url, scheme](OpenInAppAnswer answer) {
            auto w = weakWindow.lock();
            if (!w || !answer.open)
                return;
            if (answer.always) {
                auto& s = w->tabSettings();
                auto list = stringList(s, "allowedSchemes");
                if (std::find(list.begin(), list.end(), scheme) == list.end())
                    list.push_back(scheme);
                s.set("allowedSchemes", list);
            }
            w->openExternally(url);
        });
        return;
    }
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
        return admitDownload(response);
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

    double zoom = 1;
    if (auto entry = siteEntry(settings, "siteZoom", site); entry && entry->is_number()) {
        double z = entry->get<double>();
        if (std::isfinite(z) && z > 0)
            zoom = z;
    }
    m_page->setZoom(zoom);
    m_locationAnswer.reset();
    // The tracker report starts afresh with each page.
    window->pageCommitted(m_tab);

    if (m_tab.loadStart) {
        double ms = m_tab.now().since(*m_tab.loadStart) * 1000;
        settings.set("lastPageOpenMS", static_cast<std::int64_t>(std::trunc(std::max(0.0, ms))));
        m_tab.loadStart.reset();
    }
    if (m_tab.muted())
        m_page->setMuted(true);

    // Grants belong to the page's origin: scheme, host and port.
    auto autoplay = window->sitePermission(url, "autoplay");
    m_page->evaluateScript(std::string("window.__vimekNoAutoplay = ") + (autoplay == false ? "true" : "false"),
        ScriptWorld::page(), {});
    m_page->setAutoplayAllowed(autoplay != false);
    auto notifications = window->sitePermission(url, "notifications");
    const char* permission = !notifications ? "default" : (*notifications ? "granted" : "denied");
    m_page->evaluateScript(std::string("window.__vimekNotifyPerm = '") + permission + "'", ScriptWorld::page(), {});
    // The boost's style goes in as early as the document allows; the page's finish puts it
    // in again where the document had no root yet.
    for (const auto& script : window->boostScripts(site, false))
        m_page->evaluateScript(script, ScriptWorld::page(), {});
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

void TabNavigation::titleChanged()
{
    // Only the page the visit was recorded for: a title that arrives once the next page
    // has committed belongs to that page, whose own visit comes when it finishes.
    auto window = host();
    if (!window || !m_page || !m_visitURL || m_tab.record().url != *m_visitURL)
        return;
    auto title = cleanTitle(m_page->title());
    if (!title.empty())
        window->visitTitled(*m_visitURL, title);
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
    const auto& record = m_tab.record();
    auto site = displayHost(record.url);
    // The page's own title, not the record's: the record keeps the last page's title until
    // the new page names itself, and the visit must never carry the page before's title.
    if (!window->isPrivateWindow()) {
        window->recordVisit(record.url, cleanTitle(m_page->title()));
        m_visitURL = record.url;
    }

    if (auto rules = siteEntry(window->tabSettings(), "siteRules", site); rules && rules->is_object()) {
        std::string css;
        std::vector<std::string> hidden;
        if (auto it = rules->find("css"); it != rules->end() && it->is_string())
            css = it->get<std::string>();
        if (auto it = rules->find("hide"); it != rules->end() && it->is_array())
            for (const auto& selector : *it)
                if (selector.is_string())
                    hidden.push_back(selector.get<std::string>());
        m_page->evaluateScript(siteRulesScript(css, hidden), ScriptWorld::page(), {});
    }
    for (const auto& script : window->boostScripts(site, true))
        m_page->evaluateScript(script, ScriptWorld::page(), {});
    if (window->wantsSiteIcon(m_tab, site))
        fetchIcon();
}

void TabNavigation::fetchIcon()
{
    auto site = displayHost(m_tab.record().url);
    if (site.empty())
        return;
    std::weak_ptr<int> alive = m_alive;
    // Read in the browser's own world: the page cannot change how the script runs, only
    // what the DOM says, and that answer is checked.
    m_page->evaluateScript(pagescripts::iconQuery(), ScriptWorld::named(linksWorldName),
        [this, alive, site](std::optional<nlohmann::json> answer) {
            if (!alive.lock() || !answer || !answer->is_string())
                return;
            auto window = host();
            if (!window)
                return;
            window->fetchSiteIcon(site, answer->get<std::string>(), [this, alive](FaviconImagePtr icon) {
                if (icon && alive.lock())
                    m_tab.setFavicon(std::move(icon));
            });
        });
}

void TabNavigation::failBeforeCommit(const PageLoadError& error)
{
    auto window = host();
    if (!window || !m_page)
        return;
    const auto& settings = window->tabSettings();
    if (error.failingURL && (error.kind == PageLoadFailure::TimedOut || error.kind == PageLoadFailure::CannotConnect)
        && settings.boolValue("httpsFirst", true) && m_upgradedToHttps.erase(*error.failingURL)) {
        // Only an address the browser itself made https goes back to http, and only once:
        // an https address that the user or a page chose never quietly loses its security.
        if (auto http = httpVersionOf(*error.failingURL)) {
            m_tab.navigate(*http);
            return;
        }
    }
    if (error.kind == PageLoadFailure::Cancelled || error.kind == PageLoadFailure::Interrupted)
        return;
    std::string failing = error.failingURL && !error.failingURL->empty() ? *error.failingURL : m_tab.record().url;
    std::optional<std::string> offer;
    if (error.kind == PageLoadFailure::InsecureConnection)
        offer = httpVersionOf(failing);
    m_errorPageLoading = true;
    // Shown in place of the failing address, so the tab (and the session) keeps it.
    m_page->loadAlternateHTML(errorPageHTML(error.description, failing, offer), failing);
}

void TabNavigation::showRestrictedPortError(const std::string& url)
{
    std::weak_ptr<int> alive = m_alive;
    postToMainLoop([this, alive, url] {
        if (!alive.lock() || !m_page)
            return;
        m_errorPageLoading = true;
        m_page->loadAlternateHTML(errorPageHTML("Vimek doesn't open addresses on this port: it belongs to another kind "
                                                "of service, such as mail, which a page could misuse through it.",
                                      url, std::nullopt),
            url);
    });
}

} // namespace vimek
