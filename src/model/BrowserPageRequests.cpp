// What a window does for its pages' own requests: script dialogs through the dialog gate,
// uploads, permission questions and the stored answers, new windows and pages that close
// themselves.
#include "model/Browser.h"

#include "platform/HostNames.h"
#include "platform/MainLoopPost.h"
#include "platform/ShownOrigin.h"
#include "tab/NotifyBridge.h"
#include "tab/PageDialogs.h"
#include "tab/SitePermissions.h"

namespace vimek {

void Browser::presentPageDialog(PromptContent content, const std::string& host,
    std::function<void(std::optional<PromptResult>)> done)
{
    content.image = siteIcon(host);
    vimek::presentPageDialog(PageDialogGate::shared(), prompts(), std::move(content), host, time().now(), m_window,
        std::move(done));
}

void Browser::chooseFiles(UploadPick pick, std::function<void(std::optional<std::vector<std::string>>)> answer)
{
    if (!m_services.chooseFiles) {
        answer(std::nullopt);
        return;
    }
    m_services.chooseFiles(m_window, pick, std::move(answer));
}

void Browser::askSitePermission(const std::string& host, const std::string& kind, std::function<void(bool allowed)> done)
{
    sitepermissions::ask(settings(), prompts(), host, kind, m_window, std::move(done), siteIcon(host));
}

void Browser::setSitePermission(Settings& settings, const std::string& host, const std::string& kind,
    std::optional<bool> answer)
{
    sitepermissions::store(settings, host, kind, answer);
    if (kind != "autoplay")
        return;
    bool allowed = answer != false;
    auto script = std::string("window.__vimekNoAutoplay = ") + (allowed ? "false" : "true");
    auto site = sitepermissions::siteOrigin(host);
    for (const auto& window : all())
        for (const auto& tab : window->tabs()) {
            Page* page = tab->page();
            if (!page || sitepermissions::siteOrigin(tab->record().url) != site)
                continue;
            page->setAutoplayAllowed(allowed);
            page->evaluateScript(script, ScriptWorld::page(), {});
        }
}

bool Browser::allowNewWindow(Tab& from, const NewWindowRequest& request)
{
    // A site the user allowed opens what it asks; any other opens one window for each
    // gesture of the user's, and never one of its own accord. A refusal always says so,
    // naming where the user can allow the site.
    auto allowed = sitePermission(from.record().url, "popups");
    if (allowed == true || (allowed != false && request.userGesture))
        return true;
    showToast("Blocked a pop-up from " + shownOrigin(from.record().url) + ". Allow it in the site's settings.");
    return false;
}

void Browser::openNewWindow(Tab& from, std::unique_ptr<Page> page, const NewWindowRequest& request,
    const NewWindowFeatures& features)
{
    if (features.width || features.height) {
        if (m_services.openPopupWindow)
            m_services.openPopupWindow(std::move(page), features.width.value_or(popupDefaultWidth),
                features.height.value_or(popupDefaultHeight));
        return;
    }
    bool background = (request.modifiers & KeyModifiers::Control) && !(request.modifiers & KeyModifiers::Shift);
    TabRecord record;
    record.id = Uuid::random();
    record.space = from.record().space;
    record.url = request.url;
    record.title = "";
    record.pinned = false;
    record.lastActive = time().now();
    auto openerID = from.id();
    auto openerSpace = from.record().space;
    auto made = makeTab(std::move(record));
    made->opener = openerID;
    // The engine already runs the request in this page: the tab is not told to load.
    made->attachPage(std::move(page));
    Tab& placed = openTab(std::move(made), &from);
    if (!background)
        selectTab(placed);
    // The page was made beside its opener, with the opener's website data: a routing rule
    // can only take it to a space that uses the same data.
    if (auto routed = routedSpace(request.url); routed && *routed != openerSpace
        && dataStoreForSpace(*routed) == dataStoreForSpace(openerSpace)) {
        moveTabToSpace(placed, *routed);
        announceRoute(*routed);
    }
    changed();
}

void Browser::pageClosedItself(Tab& tab)
{
    // The page is still inside its own signal: the tab goes on the next turn.
    std::weak_ptr<Browser> weak = weak_from_this();
    postToMainLoop([weak, id = tab.id()] {
        auto window = weak.lock();
        if (Tab* closing = window ? window->tab(id) : nullptr)
            window->closeTab(closing);
    });
}

namespace {

std::optional<std::string> textField(const nlohmann::json& body, const char* key)
{
    auto it = body.find(key);
    if (it == body.end() || !it->is_string())
        return std::nullopt;
    return it->get<std::string>();
}

} // namespace

void Browser::handleNotifyMessage(Tab& tab, const nlohmann::json& body, const Page::ScriptReply& reply)
{
    // A private window's pages have the engine's own Notification, which never reaches here.
    if (isPrivate()) {
        reply(std::nullopt, std::string("no tab"));
        return;
    }
    auto kind = body["t"].get<std::string>();
    // Grants and the limit belong to the page's origin, and the texts name it with its
    // scheme and port wherever those tell it apart from another.
    const auto& origin = tab.record().url;
    auto site = shownOrigin(origin);
    if (kind == "ask") {
        // Without a gesture of the user's there is no prompt: an earlier answer holds,
        // anything else is denied quietly, as the engine does with its own requests.
        if (!relayedUserGesture(body)) {
            reply(nlohmann::json(sitePermission(origin, "notifications") == true ? "granted" : "denied"), std::nullopt);
            return;
        }
        askSitePermission(origin, "notifications", [reply](bool allowed) {
            reply(nlohmann::json(allowed ? "granted" : "denied"), std::nullopt);
        });
        return;
    }
    if (kind == "show") {
        if (sitePermission(origin, "notifications") != true) {
            reply(std::nullopt, std::string("not allowed"));
            return;
        }
        // Only notifications that would be shown count, so that one origin can never use
        // up another's: an origin without a grant, or the same host on another port.
        if (!m_notifyLimit.accept(sitepermissions::siteOrigin(origin), time().now())) {
            reply(std::nullopt, std::string("too many"));
            return;
        }
        if (m_services.showNotification)
            m_services.showNotification(notificationFor(site, textField(body, "title"), textField(body, "body"),
                textField(body, "tag"), tab.id().string(), Uuid::random().string()));
        reply(nlohmann::json(true), std::nullopt);
        return;
    }
    reply(std::nullopt, std::string("unknown"));
}

} // namespace vimek
