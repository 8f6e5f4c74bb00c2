// What a tab's page asks of it: the sign-in question, the context menu, the keys, the page
// scripts' messages, dialogs, uploads, permissions and new windows.
#include "tab/TabNavigation.h"

#include "platform/HostNames.h"
#include "platform/LanguageNames.h"
#include "tab/HostPrefetch.h"
#include "tab/LinkMessage.h"
#include "tab/LinkReach.h"
#include "tab/NavigationPolicy.h"
#include "tab/NotifyBridge.h"
#include "tab/PageBridge.h"
#include "tab/PageDialogs.h"
#include "tab/PageKeys.h"
#include "tab/PageScripts.h"
#include "tab/RestrictedPorts.h"
#include "tab/Tab.h"
#include "tab/UserAgents.h"

#include <algorithm>
#include <cctype>

namespace vimek {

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

std::string TabNavigation::pageAddress() const
{
    std::string address = m_page ? m_page->url() : std::string();
    return address.empty() ? m_tab.record().url : address;
}

std::vector<PageMenuEntry> TabNavigation::buildContextMenu(const PageMenuFacts& engineFacts)
{
    PageMenuFacts facts = engineFacts;
    // The engine's own items that save the link or the image under the pointer start a
    // download the user asked for by choosing them.
    m_menuAddresses.clear();
    for (const auto& address : {facts.link, facts.image})
        if (address)
            m_menuAddresses.push_back(*address);
    // A new window the engine's items ask for opens as a tab (see openNewWindow), a peek
    // opens the card over the page, and the split and the element picker are the window's.
    facts.features.openInNewTab = true;
    facts.features.peek = true;
    facts.features.split = true;
    facts.features.hideElements = true;
    auto window = host();
    facts.linkOpens = !facts.link || pageMayOpen(pageAddress(), *facts.link);
    // A link the engine would not show in this page (a local file, a data: page) gets no
    // "Open Link"; one it hands elsewhere (mail, a script of the page's own) keeps it.
    if (facts.link && !facts.linkOpens) {
        auto scheme = facts.link->substr(0, facts.link->find(':'));
        std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
        facts.linkFollows = !NavigationPolicy::isWebViewScheme(scheme);
    }
    facts.imageOpens = !facts.image || pageMayOpen(pageAddress(), *facts.image);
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
    // The page may have moved on since the menu was built: the link is checked again
    // against the page it would be opened from now.
    if (entry.link && !pageMayOpen(pageAddress(), *entry.link))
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
    case PageMenuAction::OpenInNewTab:
        if (entry.link)
            window->openLinkInNewTab(m_tab, *entry.link, TabFocus::Background);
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
    case LinkMessage::Kind::LinkFollowed:
        // The engine drops a link to a port it refuses without a word, before it asks about
        // the navigation: the tab shows why and keeps the address.
        if (auto address = linkAddress(message->h); address && usesRestrictedPort(*address))
            showRestrictedPortError(*address);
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
    window->chooseFiles(request.pick, request.answer);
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
    const auto& site = m_tab.record().url;
    if (!window || !kind || displayHost(site).empty()) {
        request.answer(false);
        return;
    }
    window->askSitePermission(site, kind, request.answer);
}

bool TabNavigation::allowNewWindow(const NewWindowRequest& request)
{
    auto window = host();
    // A window opened empty is the page's to fill; one opened at an address only where
    // the page could go itself.
    if (!request.url.empty() && !pageMayOpen(pageAddress(), request.url))
        return false;
    if (!window)
        return false;
    // One gesture opens one window: a loop of window.open calls behind one click asks as
    // if no gesture had come, and the window asks the site's pop-up setting.
    NewWindowRequest asked = request;
    asked.userGesture = request.userGesture && m_popupGesture != request.gesture;
    if (!window->allowNewWindow(m_tab, asked))
        return false;
    if (asked.userGesture)
        m_popupGesture = request.gesture;
    return true;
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
    // The only question asked this way is the location's; anything else is refused unasked.
    const auto& site = m_tab.record().url;
    auto what = body.find("what");
    if (displayHost(site).empty() || what == body.end() || *what != "location") {
        reply(nlohmann::json("denied"), std::nullopt);
        return;
    }
    // Without a gesture of the user's a page gets no prompt, as the engine's own requests
    // get none: an answer given before still holds, anything else is denied quietly.
    if (!relayedUserGesture(body)) {
        auto stored = window->sitePermission(site, "location");
        if (stored)
            m_locationAnswer = *stored;
        reply(nlohmann::json(stored == true ? "granted" : "denied"), std::nullopt);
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
