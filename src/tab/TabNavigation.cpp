#include "tab/TabNavigation.h"

#include "platform/HostNames.h"
#include "platform/LanguageNames.h"
#include "platform/MainLoopPost.h"
#include "platform/Settings.h"
#include "tab/ErrorPage.h"
#include "tab/HostPrefetch.h"
#include "tab/LinkMessage.h"
#include "tab/PageBridge.h"
#include "tab/PageDialogs.h"
#include "tab/PageKeys.h"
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

    auto autoplay = window->sitePermission(site, "autoplay");
    m_page->evaluateScript(std::string("window.__vimekNoAutoplay = ") + (autoplay == false ? "true" : "false"),
        ScriptWorld::page(), {});
    m_page->setAutoplayAllowed(autoplay != false);
    auto notifications = window->sitePermission(site, "notifications");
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
    if (!window->isPrivateWindow())
        window->recordVisit(record.url, cleanTitle(m_page->title()));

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

void TabNavigation::answerSignIn(const SignInChallenge& challenge)
{
    auto window = host();
    if (!window || challenge.host.empty()) {
        challenge.answer(std::nullopt);
        return;
    }
    // The adapter keeps the engine's request until this answer comes, however late.
    window->askSignInCredentials(challenge.host, challenge.connection, challenge.answer);
}

std::vector<PageMenuEntry> TabNavigation::buildContextMenu(const PageMenuFacts& engineFacts)
{
    PageMenuFacts facts = engineFacts;
    facts.features.hideElements = true;
    auto window = host();
    facts.features.split = true;
    facts.assistant = window && !window->isPrivateWindow() && window->assistantAvailable();
    if (facts.assistant)
        facts.languageName = userLanguageName();
    return buildPageContextMenu(facts);
}

void TabNavigation::runContextMenuEntry(const PageMenuEntry& entry)
{
    auto window = host();
    if (!window || entry.kind != PageMenuEntry::Kind::Action)
        return;
    switch (entry.action) {
    case PageMenuAction::PeekLink:
        if (entry.link)
            window->openPeek(*entry.link);
        return;
    case PageMenuAction::SplitLink:
        if (entry.link)
            window->openLinkInSplit(*entry.link);
        return;
    case PageMenuAction::HideSomething:
        window->pickElementToHide();
        return;
    case PageMenuAction::AskAboutPage:
        window->askAssistantAboutPage();
        return;
    case PageMenuAction::AskAboutSelection:
        window->askAssistantAboutSelection(m_tab, entry.prompt);
        return;
    }
}

bool TabNavigation::pageTakesKey(unsigned modifiers, const std::string& key)
{
    auto window = host();
    if (!window)
        return false;
    return routePageKey(modifiers, key, siteOwnsKeys(window->tabSettings(), siteKey(m_tab.record().url)))
        == PageKeyRoute::Page;
}

void TabNavigation::contentProcessEnded()
{
    auto window = host();
    bool visible = window && (window->isCurrentTab(m_tab) || window->isShownInSplit(m_tab));
    auto now = m_tab.now();
    bool recent = m_tab.lastCrash && now.since(*m_tab.lastCrash) < recentCrashWindow;
    m_tab.lastCrash = now;
    m_tab.setLoading(false);
    m_tab.setCrashed(true);
    if (visible && !recent)
        m_tab.reloadIfCrashed();
}

void TabNavigation::receiveScriptMessage(const std::string& handler, const nlohmann::json& body)
{
    if (handler == passwordsHandlerName) {
        // The script runs in the top frame and names its address, which must be of the
        // tab's site: a sent form may already be on its way to the next page.
        auto window = host();
        if (window && m_page && body.is_object() && body.contains("href") && body["href"].is_string()
            && !displayHost(m_tab.record().url).empty()
            && displayHost(body["href"].get<std::string>()) == displayHost(m_tab.record().url))
            window->handlePasswordMessage(m_tab, body);
        return;
    }
    if (handler != linksHandlerName)
        return;
    auto message = LinkMessage::parse(body);
    if (!message)
        return;
    switch (message->kind) {
    case LinkMessage::Kind::Hover:
        m_tab.setHoverLink(message->h && !message->h->empty() ? message->h : std::nullopt);
        if (auto address = linkAddress(message->h))
            HostPrefetch::shared().prefetch(hostOfAddress(*address));
        return;
    case LinkMessage::Kind::ContextLink:
        m_contextLink = linkAddress(message->h);
        return;
    case LinkMessage::Kind::MainFrameClick:
        m_policy.noteMainFrameClick(linkAddress(message->h));
        return;
    case LinkMessage::Kind::ReaderClosed:
        m_tab.setReading(false);
        return;
    case LinkMessage::Kind::Compat: {
        auto window = host();
        if (!window)
            return;
        auto site = siteKey(m_tab.record().url);
        auto& settings = window->tabSettings();
        if (isChromeIdentitySite(site, stringList(settings, "chromeIdentitySites")))
            return;
        auto dismissed = stringList(settings, "compatDismissedSites");
        if (std::find(dismissed.begin(), dismissed.end(), site) != dismissed.end())
            return;
        window->pageReportsUnsupportedBrowser(m_tab);
        return;
    }
    }
}

// Dialogs, uploads and permissions name the site of the tab's page: the engine does not
// say which frame asked.
void TabNavigation::answerScriptDialog(const ScriptDialogRequest& request)
{
    auto window = host();
    if (!window) {
        request.answer(false, std::nullopt);
        return;
    }
    auto site = displayHost(m_tab.record().url);
    PromptContent content = request.kind == ScriptDialogKind::Alert ? pageAlertContent(site, request.message)
        : request.kind == ScriptDialogKind::Confirm         ? pageConfirmContent(site, request.message)
                                                            : pagePromptContent(site, request.message, request.defaultText);
    auto kind = request.kind;
    window->presentPageDialog(std::move(content), site, [kind, answer = request.answer](std::optional<PromptResult> result) {
        bool ok = result && result->button == 0;
        std::optional<std::string> text;
        if (ok && kind == ScriptDialogKind::Prompt)
            text = result->values.empty() ? std::string() : result->values.front();
        answer(ok, std::move(text));
    });
}

void TabNavigation::answerFileChooser(const FileChooserRequest& request)
{
    auto window = host();
    if (!window) {
        request.answer(std::nullopt);
        return;
    }
    window->chooseFiles(request.multiple, request.answer);
}

void TabNavigation::answerPermission(const PermissionRequest& request)
{
    auto window = host();
    const char* kind = nullptr;
    switch (request.kind) {
    case PermissionRequestKind::Camera: kind = "camera"; break;
    case PermissionRequestKind::Microphone: kind = "microphone"; break;
    case PermissionRequestKind::CameraAndMicrophone: kind = "camera and microphone"; break;
    case PermissionRequestKind::Location:
        // The page's location guard asked the user just before; the engine's own request
        // that follows gets that answer.
        request.answer(m_locationAnswer.value_or(false));
        return;
    // Pages notify through the browser's own bridge only; the engine's own notification
    // requests (subframes, private windows) and anything else are refused.
    case PermissionRequestKind::Notifications:
    case PermissionRequestKind::Other: break;
    }
    auto site = displayHost(m_tab.record().url);
    if (!window || !kind || site.empty()) {
        request.answer(false);
        return;
    }
    window->askSitePermission(site, kind, request.answer);
}

bool TabNavigation::allowNewWindow(const NewWindowRequest& request)
{
    auto window = host();
    return window && window->allowNewWindow(m_tab, request);
}

void TabNavigation::openNewWindow(std::unique_ptr<Page> page, const NewWindowRequest& request, const NewWindowFeatures& features)
{
    if (auto window = host())
        window->openNewWindow(m_tab, std::move(page), request, features);
}

void TabNavigation::receiveMessageWithReply(const std::string& handler, const nlohmann::json& body, const Page::ScriptReply& reply)
{
    if (handler == pageBridgeHandlerName) {
        pagebridge::handle(&m_tab, body, reply);
        return;
    }
    auto window = host();
    if (handler != notifyHandlerName || !window || !m_page || !body.is_object() || !body.contains("t")
        || !body["t"].is_string()) {
        reply(std::nullopt, std::string("no tab"));
        return;
    }
    // The relay adds its frame's address; only the tab's own page is served. A page of a
    // popup shares no content manager with a tab, and so never gets here.
    auto href = body.find("href");
    if (href == body.end() || !href->is_string() || href->get<std::string>() != m_page->url()) {
        reply(std::nullopt, std::string("denied"));
        return;
    }
    if (body["t"] != "perm") {
        window->handleNotifyMessage(m_tab, body, reply);
        return;
    }
    // "what" is not read: every such question is about the location.
    auto site = displayHost(m_tab.record().url);
    if (site.empty()) {
        reply(nlohmann::json("denied"), std::nullopt);
        return;
    }
    std::weak_ptr<int> alive = m_alive;
    window->askSitePermission(site, "location", [this, alive, reply](bool allowed) {
        if (alive.lock())
            m_locationAnswer = allowed;
        reply(nlohmann::json(allowed ? "granted" : "denied"), std::nullopt);
    });
}

} // namespace vimek
