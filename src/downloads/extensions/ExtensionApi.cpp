/*
 * Answers the API calls that extensions make and tells extensions about window and tab events. A
 * call enters through `handle`, which checks the sender and the call's shape, splits the name and
 * passes it to the method for its area; the result or an error text goes back through the reply
 * callback. Events take the other way: the constructor subscribes to the shared window events, and
 * each one is broadcast to the loaded extensions. What the class needs from the program comes in
 * through `m_ports`, several of whose members may be unset.
 */
#include "downloads/extensions/ExtensionApi.h"

#include "downloads/extensions/ExtensionStorage.h"
#include "downloads/extensions/ExtensionTabs.h"
#include "downloads/extensions/ExtensionTexts.h"
#include "downloads/extensions/Extensions.h"
#include "model/Browser.h"
#include "model/WindowEvents.h"
#include "platform/Files.h"
#include "platform/JsonParse.h"

namespace vimek {

using Json = nlohmann::json;
namespace tabs = extensiontabs;

namespace {

// A true/false option of an extension's call; anything but a boolean is the default, so a
// call such as {"active": "yes"} cannot throw out of the engine's callback.
bool flag(const Json& info, const char* key, bool fallback)
{
    if (!info.is_object())
        return fallback;
    auto found = info.find(key);
    return found != info.end() && found->is_boolean() ? found->get<bool>() : fallback;
}

// A missing argument, or arguments that are not an array, read as null, so callers need only test
// the type of what they get.
Json arg(const Json& args, std::size_t index)
{
    return args.is_array() && args.size() > index ? args[index] : Json();
}

} // namespace

// Each event's outer JSON array holds the arguments of the extension's listener in order, so an
// event with one object argument still sends an array of one. The connections are kept in
// `m_events` for the destructor.
ExtensionApi::ExtensionApi(Ports ports)
    : m_ports(std::move(ports))
{
    auto& events = WindowEvents::shared();
    m_events.push_back(events.windowOpened.connect([this](Browser& window) {
        broadcastAll("windows.onCreated", Json::array({{{"id", tabs::windowNumber(window)}, {"type", "normal"}}}));
    }));
    m_events.push_back(events.tabActivated.connect([this](Browser& window, Tab& tab, Tab*) {
        broadcastAll("tabs.onActivated",
            Json::array({{{"tabId", tabs::tabNumber(tab)}, {"windowId", tabs::windowNumber(window)}}}));
    }));
    m_events.push_back(events.tabGotPage.connect([this](Browser& window, Tab& tab) {
        broadcastAll("tabs.onCreated", Json::array({{{"id", tabs::tabNumber(tab)}, {"windowId", tabs::windowNumber(window)},
            {"index", tabs::indexInWindow(window, tab)}}}));
    }));
    // This listener takes two arguments, a bare tab number and then an object: for tab 7 in window
    // 2 the array is [7, {"windowId": 2, "isWindowClosing": false}].
    m_events.push_back(events.tabClosing.connect([this](Browser& window, Tab& tab) {
        broadcastAll("tabs.onRemoved", Json::array({tabs::tabNumber(tab),
            {{"windowId", tabs::windowNumber(window)}, {"isWindowClosing", false}}}));
    }));
}

// The handlers capture `this` and the event source is shared, so a connection left in place could
// call into a destroyed object.
ExtensionApi::~ExtensionApi()
{
    for (auto& connection : m_events)
        connection.disconnect();
}

void ExtensionApi::broadcastAll(const std::string& event, const Json& args)
{
    if (!m_ports.broadcast || !m_ports.extensions)
        return;
    for (const auto& extension : m_ports.extensions->contexts())
        m_ports.broadcast(extension.id, event, args);
}

Browser* ExtensionApi::focused() const
{
    return tabs::focusedWindow(m_ports.frontWindow ? m_ports.frontWindow() : nullptr);
}

// The check that the extension is loaded must come first: `runtimeCall`, `tabsCall` and
// `windowsCall` look it up again and dereference the result without a test.
void ExtensionApi::handle(const ExtensionSender& sender, const Json& call, const ExtensionReply& reply)
{
    const LoadedExtension* extension = m_ports.extensions ? m_ports.extensions->loaded(sender.extensionID) : nullptr;
    if (!extension) {
        reply(std::nullopt, "This extension isn't loaded.");
        return;
    }
    // Indexing a const JSON object with a missing key is undefined, so `contains` has to be tested
    // before `call["api"]`.
    if (!call.is_object() || !call.contains("api") || !call["api"].is_string()) {
        reply(std::nullopt, exttext::notSupported);
        return;
    }
    std::string api = call["api"].get<std::string>();
    Json args = call.value("args", Json::array());
    // The split is at the last dot because an area can contain one itself: "storage.local.get"
    // gives area "storage.local" and method "get". A name without a dot becomes the area, with an
    // empty method.
    auto dot = api.rfind('.');
    std::string area = dot == std::string::npos ? api : api.substr(0, dot);
    std::string method = dot == std::string::npos ? "" : api.substr(dot + 1);
    if (area == "tabs")
        tabsCall(method, args, sender, reply);
    else if (area == "windows")
        windowsCall(method, args, sender, reply);
    else if (area == "storage.local")
        storageCall(method, args, sender, reply);
    else if (area == "runtime")
        runtimeCall(method, args, sender, reply);
    else if (api == "action.openPopup" && m_ports.openPopup && m_ports.openPopup(sender.extensionID))
        reply(Json(), std::nullopt);
    else
        reply(std::nullopt, exttext::notSupported);
}

void ExtensionApi::runtimeCall(const std::string& method, const Json& args, const ExtensionSender& sender, const ExtensionReply& reply)
{
    const LoadedExtension* extension = m_ports.extensions->loaded(sender.extensionID);
    // The manifest is read from disk at each call. A file that cannot be read or parsed gives an
    // empty object rather than an error.
    if (method == "getManifest") {
        auto text = files::read(extension->folder / "manifest.json");
        Json manifest = text ? json::parse(*text, true) : Json::object();
        reply(manifest.is_discarded() ? Json::object() : manifest, std::nullopt);
    } else if (method == "getURL") {
        std::string path = arg(args, 0).is_string() ? arg(args, 0).get<std::string>() : "";
        // Leading slashes go because one is added below: for "//img/a.png" the address ends in
        // "/img/a.png" after the extension id.
        while (path.starts_with("/"))
            path.erase(0, 1);
        reply("vimek-extension://" + sender.extensionID + "/" + path, std::nullopt);
    } else if (method == "sendMessage") {
        // With nobody to deliver to, the sender gets a null answer, the same as when a receiver
        // gives none.
        if (!m_ports.deliverMessage) {
            reply(Json(), std::nullopt);
            return;
        }
        Json from = {{"id", sender.extensionID}};
        if (!sender.url.empty())
            from["url"] = sender.url;
        if (sender.window && sender.tab)
            from["tab"] = tabs::describeTab(*sender.window, *sender.tab, extension->granted);
        // A message names its receiver by the extension id first when given two arguments.
        Json message = args.is_array() && args.size() >= 2 && arg(args, 0).is_string() && arg(args, 0) == sender.extensionID
            ? arg(args, 1)
            : arg(args, 0);
        // The callback holds its own copy of `reply`, so it stays usable if the answer comes after
        // this method has returned.
        m_ports.deliverMessage(sender.extensionID, message, from,
            [reply](std::optional<Json> answer) { reply(answer.value_or(Json()), std::nullopt); });
    } else {
        reply(std::nullopt, exttext::notSupported);
    }
}

// Each extension has its own file, named by its id, so the same key in two extensions does not
// collide. `get` answers with data and returns early; the changing methods share the success or
// error reply at the end.
void ExtensionApi::storageCall(const std::string& method, const Json& args, const ExtensionSender& sender, const ExtensionReply& reply)
{
    ExtensionStorage storage(m_ports.storageFolder / (sender.extensionID + ".json"));
    Result<void> done;
    if (method == "get") {
        reply(storage.get(arg(args, 0)), std::nullopt);
        return;
    }
    if (method == "set")
        done = storage.set(arg(args, 0));
    else if (method == "remove")
        done = storage.remove(arg(args, 0));
    else if (method == "clear")
        done = storage.clear();
    else {
        reply(std::nullopt, exttext::notSupported);
        return;
    }
    if (done)
        reply(Json(), std::nullopt);
    else
        reply(std::nullopt, done.error().message);
}

void ExtensionApi::tabsCall(const std::string& method, const Json& args, const ExtensionSender& sender, const ExtensionReply& reply)
{
    const ExtensionAccess& access = m_ports.extensions->loaded(sender.extensionID)->granted;
    // A sender in a private window falls back to the focused window, so "current" does not mean
    // its private one.
    Browser* current = sender.window && !sender.window->isPrivate() ? sender.window : focused();
    // The tab an argument names: a number, or none for the sender's own (else the current) tab.
    auto target = [&](const Json& value) -> std::pair<Browser*, Tab*> {
        // A number that matches no tab does not fall back to another one; callers test the tab for
        // null before using the window.
        if (value.is_number_integer())
            return tabs::tabByNumber(value.get<int>());
        if (sender.tab && sender.window)
            return {sender.window, sender.tab};
        if (current && current->activeTab() && current->activeTab()->hasPage())
            return {current, current->activeTab()};
        return {nullptr, nullptr};
    };
    auto noTab = [&] { reply(std::nullopt, "No tab with that id."); };
    if (method == "query") {
        Json out = Json::array();
        for (auto [window, tab] : tabs::query(arg(args, 0), current, access))
            out.push_back(tabs::describeTab(*window, *tab, access));
        reply(out, std::nullopt);
    } else if (method == "get") {
        // An argument that is not an integer is looked up as -1, so it takes the same path as an
        // unknown id.
        auto [window, tab] = tabs::tabByNumber(arg(args, 0).is_number_integer() ? arg(args, 0).get<int>() : -1);
        if (!tab)
            return noTab();
        reply(tabs::describeTab(*window, *tab, access), std::nullopt);
    } else if (method == "getCurrent") {
        // A sender outside a tab gets null here, not an error.
        if (sender.tab && sender.window)
            reply(tabs::describeTab(*sender.window, *sender.tab, access), std::nullopt);
        else
            reply(Json(), std::nullopt);
    } else if (method == "create") {
        Json info = arg(args, 0);
        std::optional<std::string> url;
        if (info.is_object() && info.contains("url") && info["url"].is_string()) {
            url = info["url"].get<std::string>();
            if (url->starts_with("/") || url->find(':') == std::string::npos)
                url = "vimek-extension://" + sender.extensionID + "/" + url->substr(url->starts_with("/") ? 1 : 0);
            if (!tabs::mayOpen(*url, sender.extensionID)) {
                reply(std::nullopt, "Extensions can open web pages and their own pages only.");
                return;
            }
        }
        // A new tab is active unless the call says otherwise, whereas `update` selects a tab only
        // when asked to.
        bool active = flag(info, "active", true);
        bool pinned = flag(info, "pinned", false);
        Browser* window = focused();
        Tab* tab = tabs::openTab(window, url, active, pinned);
        if (!tab) {
            reply(Json(), std::nullopt);
            return;
        }
        reply(tabs::describeTab(*window, *tab, access), std::nullopt);
    } else if (method == "update") {
        // The tab id is optional and moves the other arguments: `update(7, {...})` has its options
        // at index 1, `update({...})` at index 0.
        bool named = arg(args, 0).is_number_integer();
        auto [window, tab] = target(named ? arg(args, 0) : Json());
        Json info = arg(args, named ? 1 : 0);
        if (!tab)
            return noTab();
        // The address is handled before pinning and selecting, so a refused one leaves the tab
        // wholly unchanged.
        if (info.is_object() && info.contains("url") && info["url"].is_string()) {
            std::string url = info["url"].get<std::string>();
            if (!tabs::mayOpen(url, sender.extensionID)) {
                reply(std::nullopt, "Extensions can open web pages and their own pages only.");
                return;
            }
            tab->navigate(url);
        }
        // `togglePin` flips the state, so it is called only when the wanted value differs: asking
        // for pinned on a pinned tab must not unpin it.
        if (info.is_object() && info.contains("pinned") && info["pinned"].is_boolean()
            && info["pinned"].get<bool>() != tab->record().pinned)
            window->togglePin(tab);
        // `"active": false` does nothing; it does not move the selection to another tab.
        if (flag(info, "active", false))
            window->selectTab(*tab);
        reply(tabs::describeTab(*window, *tab, access), std::nullopt);
    } else if (method == "remove") {
        // A single id is wrapped so that both forms share the loop. Each id is looked up just
        // before its tab is closed, so no tab pointer is held across a close; unknown ids are
        // skipped and the call still succeeds.
        Json ids = arg(args, 0).is_array() ? arg(args, 0) : Json::array({arg(args, 0)});
        for (const auto& id : ids) {
            auto [window, tab] = tabs::tabByNumber(id.is_number_integer() ? id.get<int>() : -1);
            if (tab)
                window->closeTab(tab);
        }
        reply(Json(), std::nullopt);
    } else if (method == "reload" || method == "goBack" || method == "goForward") {
        bool named = arg(args, 0).is_number_integer();
        auto [window, tab] = target(named ? arg(args, 0) : Json());
        if (!tab)
            return noTab();
        // A tab without a page is left as it is, and the call still answers with success.
        if (Page* page = tab->page()) {
            if (method == "goBack")
                page->goBack();
            else if (method == "goForward")
                page->goForward();
            else
                tab->reload(flag(arg(args, named ? 1 : 0), "bypassCache", false)
                        ? ReloadCache::Bypass
                        : ReloadCache::Use);
        }
        reply(Json(), std::nullopt);
    } else if (method == "getZoom") {
        auto [window, tab] = target(arg(args, 0));
        // Without a tab or a page the answer is the neutral factor 1.0, not an error.
        reply(tab && tab->page() ? tab->page()->zoom() : 1.0, std::nullopt);
    } else if (method == "setZoom") {
        // The second argument decides here, as both forms can start with a number: `setZoom(7,
        // 1.5)` zooms tab 7, while `setZoom(1.5)` zooms the default tab.
        bool named = arg(args, 1).is_number();
        auto [window, tab] = target(named ? arg(args, 0) : Json());
        Json factor = arg(args, named ? 1 : 0);
        // Factors are held between 0.3 and 5.0, so 0.1 becomes 0.3 and 8 becomes 5.0. Zero,
        // negative and non-numeric factors change nothing, yet the reply is the same.
        if (tab && tab->page() && factor.is_number() && factor.get<double>() > 0)
            tab->page()->setZoom(std::clamp(factor.get<double>(), 0.3, 5.0));
        reply(Json(), std::nullopt);
    } else {
        reply(std::nullopt, exttext::notSupported);
    }
}

// `front` serves twice: as the fallback window and as the value each description is given to
// compare with.
void ExtensionApi::windowsCall(const std::string& method, const Json& args, const ExtensionSender& sender, const ExtensionReply& reply)
{
    const ExtensionAccess& access = m_ports.extensions->loaded(sender.extensionID)->granted;
    Browser* front = focused();
    // The options sit at a different index by method: first for `getAll`, `getCurrent` and
    // `getLastFocused`, second for `get`, whose first argument is the window id.
    auto populate = [&](const Json& info) { return flag(info, "populate", false); };
    if (method == "getAll") {
        Json out = Json::array();
        for (Browser* window : tabs::windows())
            out.push_back(tabs::describeWindow(*window, front, populate(arg(args, 0)), access));
        reply(out, std::nullopt);
    } else if (method == "getCurrent" || method == "getLastFocused") {
        // `getCurrent` prefers the sender's own window unless that is private; `getLastFocused`
        // takes the focused one wherever the call came from.
        Browser* window = method == "getCurrent" && sender.window && !sender.window->isPrivate() ? sender.window : front;
        if (!window) {
            reply(std::nullopt, "No window.");
            return;
        }
        reply(tabs::describeWindow(*window, front, populate(arg(args, 0)), access), std::nullopt);
    } else if (method == "get") {
        Browser* window = tabs::windowByNumber(arg(args, 0).is_number_integer() ? arg(args, 0).get<int>() : -1);
        if (!window) {
            reply(std::nullopt, "No window with that id.");
            return;
        }
        reply(tabs::describeWindow(*window, front, populate(arg(args, 1)), access), std::nullopt);
    } else {
        reply(std::nullopt, exttext::notSupported);
    }
}

} // namespace vimek
