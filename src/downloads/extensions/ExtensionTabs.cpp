/*
 * Gives extensions their view of the browser's windows and tabs and carries out what they ask of
 * them. windows and tabsOf choose what is on offer, and the lookups, descriptions and query all go
 * through them. Numbers are handed out the first time a tab or window is described, from tables
 * that last as long as the process. ExtensionAccess decides whether a tab's address and title may
 * be told.
 */
#include "downloads/extensions/ExtensionTabs.h"

#include "downloads/extensions/ExtensionManifest.h"
#include "downloads/extensions/MatchPattern.h"
#include "model/Browser.h"

#include <algorithm>
#include <map>

namespace vimek::extensiontabs {

namespace {

using Json = nlohmann::json;

// Numbers handed out so far. A tab keeps its number across windows (its record id is
// what is remembered); a window by its model's address while it is listed.
std::map<Uuid, int>& tabNumbers()
{
    static std::map<Uuid, int> numbers;
    return numbers;
}
std::map<const Browser*, int>& windowNumbers()
{
    static std::map<const Browser*, int> numbers;
    return numbers;
}
int nextNumber()
{
    // One counter serves tabs and windows, so a tab and a window never share a number. It starts
    // at 1, which leaves 0 free as the placeholder used while a number is being given.
    static int next = 1;
    return next++;
}

bool mayKnowAddress(const std::string& url, const ExtensionAccess& access)
{
    if (std::find(access.permissions.begin(), access.permissions.end(), "tabs") != access.permissions.end())
        return true;
    return std::any_of(access.patterns.begin(), access.patterns.end(),
        [&](const std::string& pattern) { return matchesPattern(pattern, url); });
}

// Checks the syntax only; which schemes are allowed is decided in mayOpen.
bool validURL(const std::string& text)
{
    return !text.empty() && g_uri_is_valid(text.c_str(), G_URI_FLAGS_NONE, nullptr);
}

} // namespace

std::vector<Browser*> windows()
{
    std::vector<Browser*> out;
    for (const auto& browser : Browser::all())
        if (!browser->isPrivate())
            out.push_back(browser.get());
    return out;
}

Browser* focusedWindow(Browser* front)
{
    if (front && !front->isPrivate())
        return front;
    auto ordinary = windows();
    return ordinary.empty() ? nullptr : ordinary.front();
}

// A position in this list can differ from indexInWindow, which also counts tabs without a page.
std::vector<Tab*> tabsOf(Browser& window)
{
    std::vector<Tab*> out;
    for (const auto& tab : window.tabs())
        if (tab->hasPage())
            out.push_back(tab.get());
    return out;
}

// Also gives 0 when the tab isn't in `window`, so pass the window that holds it.
int indexInWindow(Browser& window, const Tab& tab)
{
    const auto& tabs = window.tabs();
    for (std::size_t i = 0; i < tabs.size(); ++i)
        if (tabs[i]->id() == tab.id())
            return static_cast<int>(i);
    return 0;
}

int tabNumber(const Tab& tab)
{
    // try_emplace leaves a known tab's entry alone and reports in `made` whether it added one. A
    // new number is drawn only then, so asking again gives the same answer.
    auto [at, made] = tabNumbers().try_emplace(tab.id(), 0);
    if (made)
        at->second = nextNumber();
    return at->second;
}

int windowNumber(const Browser& window)
{
    auto [at, made] = windowNumbers().try_emplace(&window, 0);
    if (made)
        at->second = nextNumber();
    return at->second;
}

std::pair<Browser*, Tab*> tabByNumber(int number)
{
    for (Browser* window : windows())
        for (Tab* tab : tabsOf(*window)) {
            // Uses find instead of tabNumber so that a search hands out no new numbers. Going
            // through the open tabs, not the table, means that the number of a closed tab finds
            // nothing.
            auto known = tabNumbers().find(tab->id());
            if (known != tabNumbers().end() && known->second == number)
                return {window, tab};
        }
    return {nullptr, nullptr};
}

Browser* windowByNumber(int number)
{
    for (Browser* window : windows()) {
        // The stored addresses serve only as keys to compare with listed windows; they are never
        // followed.
        auto known = windowNumbers().find(window);
        if (known != windowNumbers().end() && known->second == number)
            return window;
    }
    return nullptr;
}

Json describeTab(Browser& window, Tab& tab, const ExtensionAccess& access)
{
    Tab* active = window.activeTab();
    Json out = {
        {"id", tabNumber(tab)},
        {"windowId", windowNumber(window)},
        {"index", indexInWindow(window, tab)},
        {"pinned", tab.record().pinned},
        {"active", active && active->id() == tab.id()},
        {"highlighted", active && active->id() == tab.id()},
        {"status", tab.loading() ? "loading" : "complete"},
        {"incognito", false},
        {"discarded", false},
    };
    const std::string& url = tab.record().url;
    // Address and title are withheld together. When the extension may know them but the address
    // isn't a valid URI, as with an empty one, only "url" is left out.
    if (mayKnowAddress(url, access)) {
        if (validURL(url))
            out["url"] = url;
        out["title"] = tab.displayTitle();
    }
    return out;
}

Json describeWindow(Browser& window, Browser* focused, bool withTabs, const ExtensionAccess& access)
{
    Json out = {
        {"id", windowNumber(window)},
        {"focused", &window == focused},
        {"incognito", false},
        {"type", "normal"},
        {"state", "normal"},
        {"alwaysOnTop", false},
    };
    if (withTabs) {
        // Set before the loop so that a window without page tabs reports an empty list instead of
        // lacking the key.
        out["tabs"] = Json::array();
        for (Tab* tab : tabsOf(window))
            out["tabs"].push_back(describeTab(window, *tab, access));
    }
    return out;
}

bool mayOpen(const std::string& url, const std::string& extensionID)
{
    if (!validURL(url))
        return false;
    std::string scheme = url.substr(0, url.find(':'));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    if (scheme == "http" || scheme == "https")
        return true;
    // The closing slash makes the whole id match: "abc" doesn't open the pages of "abcd".
    return url.starts_with("vimek-extension://" + extensionID + "/");
}

Tab* openTab(Browser* window, const std::optional<std::string>& url, bool active, bool pinned)
{
    if (!window)
        return nullptr;
    TabRecord record = window->freshRecord(url.value_or(""));
    record.pinned = pinned;
    // Without an address there is nothing to come back to, so the home is left unset.
    if (pinned && url)
        record.homeURL = url;
    Tab& placed = window->openTab(window->makeTab(std::move(record)), window->activeTab());
    if (active)
        window->selectTab(placed);
    else
        placed.load();
    window->changed();
    return &placed;
}

std::vector<std::pair<Browser*, Tab*>> query(const Json& info, Browser* current, const ExtensionAccess& access)
{
    std::vector<std::pair<Browser*, Tab*>> out;
    // Three answers: true, false, or nothing when the key is missing or not a boolean, in which
    // case that filter isn't applied.
    auto flag = [&](const char* key) -> std::optional<bool> {
        if (info.is_object() && info.contains(key) && info[key].is_boolean())
            return info[key].get<bool>();
        return std::nullopt;
    };
    auto active = flag("active");
    auto pinned = flag("pinned");
    auto inCurrent = flag("currentWindow");
    // Both keys are measured against `current`; lastFocusedWindow counts only when currentWindow
    // gives no answer.
    if (!inCurrent)
        inCurrent = flag("lastFocusedWindow");
    std::optional<int> windowID;
    if (info.is_object() && info.contains("windowId") && info["windowId"].is_number_integer())
        windowID = info["windowId"].get<int>();
    auto patterns = info.is_object() ? manifestStrings(info.value("url", Json())) : std::vector<std::string>{};
    for (Browser* window : windows()) {
        // A false flag asks for every window except `current`, so it is compared rather than just
        // tested.
        if (inCurrent && (*inCurrent != (window == current)))
            continue;
        // Here -2 stands for `current`; other values are compared with the window's number.
        if (windowID && (*windowID == -2 ? window != current : windowNumber(*window) != *windowID))
            continue;
        Tab* selected = window->activeTab();
        for (Tab* tab : tabsOf(*window)) {
            bool isActive = selected && selected->id() == tab->id();
            if (active && *active != isActive)
                continue;
            if (pinned && *pinned != tab->record().pinned)
                continue;
            // A tab whose address the extension may not know is left out even if a pattern fits,
            // since its presence in the result would give the address away.
            if (!patterns.empty()) {
                const std::string& url = tab->record().url;
                if (!mayKnowAddress(url, access)
                    || std::none_of(patterns.begin(), patterns.end(), [&](const std::string& p) { return matchesPattern(p, url); }))
                    continue;
            }
            out.push_back({window, tab});
        }
    }
    return out;
}

} // namespace vimek::extensiontabs
