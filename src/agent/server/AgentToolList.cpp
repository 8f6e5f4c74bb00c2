/*
 * Builds the tool catalogue once and hands out the same constant JSON value afterwards. Each entry
 * in buildList() goes through tool(), which turns brace-written argument rows into a JSON Schema
 * object, with schemaProperty() writing the schema of one argument. The entries only describe: the
 * handlers in BrowserToolExecutor read their arguments by these same names, so a rename here has
 * to be matched there.
 */
#include "agent/server/AgentToolList.h"

#include <initializer_list>
#include <string>
#include <utility>

namespace vimek {

namespace {

// Holds bare pointers and owns nothing. The rows below point at string literals, which live as
// long as the process, and this keeps the type simple enough for a constexpr value such as tabID.
struct Property {
    const char* name;
    const char* type;
    const char* description;
};

json::Json schemaProperty(const char* type, const char* description)
{
    json::Json property = {{"type", type}};
    // A null or empty description is left out of the schema: {"key", "string", ""} becomes just
    // {"type": "string"}.
    if (description && *description)
        property["description"] = description;
    return property;
}

// Nothing checks that a name in required also appears in properties, so the two lists must be kept
// in step by hand.
json::Json tool(const char* name, const char* description, std::initializer_list<Property> properties,
    std::initializer_list<const char*> required)
{
    // Both containers get their kind up front, so a tool without arguments, such as list_tabs,
    // still carries {} for properties and [] for required.
    json::Json props = json::Json::object();
    for (const auto& p : properties)
        props[p.name] = schemaProperty(p.type, p.description);
    json::Json requiredList = json::Json::array();
    for (const char* r : required)
        requiredList.push_back(r);
    return {
        {"name", name},
        {"description", description},
        {"inputSchema", {{"type", "object"}, {"properties", std::move(props)}, {"required", std::move(requiredList)}}},
    };
}

// Shared by the tools that act on an existing tab; each of them also names "tab_id" as required.
constexpr Property tabID {"tab_id", "string", ""};

json::Json buildList()
{
    json::Json list = json::Json::array();
    list.push_back(tool("list_tabs",
        "Every open tab: id, title, url, space, whether it's on screen and whether an agent opened it.", {}, {}));
    list.push_back(tool("open_tab",
        "Open a new tab at a URL (in the background unless focus is true). Returns its id. Prefer this over "
        "driving the user's own tab.",
        {{"url", "string", "Address or search terms"}, {"focus", "boolean", "Show it on screen"}}, {"url"}));
    list.push_back(tool("navigate", "Load a URL in a tab and wait for it to finish.",
        {tabID, {"url", "string", ""}}, {"tab_id", "url"}));
    list.push_back(tool("read_page",
        "The page's readable content as Markdown (headings, links, lists), with title and url. Use max_chars to "
        "limit.",
        {tabID, {"max_chars", "number", ""}}, {"tab_id"}));
    list.push_back(tool("snapshot",
        "Interactive elements on the page (links, buttons, fields) with a ref, role, label and value for each. "
        "Use refs with click and type.",
        {tabID, {"query", "string", "Optional text to filter by"}}, {"tab_id"}));
    // The ref, selector and text are alternative ways to name the element, so the schema requires
    // none of them.
    list.push_back(tool("click", "Click an element by ref (from snapshot), CSS selector, or visible text.",
        {tabID, {"ref", "string", ""}, {"selector", "string", ""}, {"text", "string", ""}}, {"tab_id"}));
    // Here text is what gets typed, not a way to find the field as in click, which is why it is
    // required.
    list.push_back(tool("type", "Type into a field by ref or selector. submit presses Enter afterwards.",
        {tabID, {"ref", "string", ""}, {"selector", "string", ""}, {"text", "string", ""},
            {"submit", "boolean", ""}},
        {"tab_id", "text"}));
    list.push_back(tool("select_option", "Choose an option in a dropdown (<select>) by visible text or value.",
        {tabID, {"ref", "string", ""}, {"selector", "string", ""}, {"option", "string", ""}},
        {"tab_id", "option"}));
    list.push_back(tool("press_key", "Send a key (Enter, Escape, Tab, ArrowDown\u2026) to the focused element.",
        {tabID, {"key", "string", ""}}, {"tab_id", "key"}));
    list.push_back(tool("scroll", "Scroll by a number of screens (negative scrolls up), or to an element ref.",
        {tabID, {"screens", "number", ""}, {"ref", "string", ""}}, {"tab_id"}));
    // The 8000 is only prose for the agent. waitFor() is handed its deadline as a parameter, so a
    // change to the default has to be repeated in this text.
    list.push_back(tool("wait_for", "Wait until text or a selector appears (timeout_ms, default 8000).",
        {tabID, {"text", "string", ""}, {"selector", "string", ""}, {"timeout_ms", "number", ""}},
        {"tab_id"}));
    list.push_back(tool("screenshot", "A PNG of what the tab shows.", {tabID}, {"tab_id"}));
    list.push_back(tool("back", "Go back in a tab.", {tabID}, {"tab_id"}));
    list.push_back(tool("forward", "Go forward in a tab.", {tabID}, {"tab_id"}));
    list.push_back(tool("reload", "Reload a tab.", {tabID}, {"tab_id"}));
    list.push_back(tool("focus_tab", "Show a tab on screen.", {tabID}, {"tab_id"}));
    list.push_back(tool("close_tab", "Close a tab the agent opened.", {tabID}, {"tab_id"}));
    list.push_back(tool("ask_user",
        "Ask the human something only they can do or decide (a 2FA code, a CAPTCHA, a choice). Waits for their "
        "reply.",
        {{"question", "string", ""}}, {"question"}));
    // Listed whether or not the user has allowed scripts. evaluate() reads the setting on each
    // call, so switching it needs no new list.
    list.push_back(tool("evaluate",
        "Run JavaScript in the page and return the result. Only when the user allowed it in Settings \u203a "
        "Developer.",
        {tabID, {"script", "string", ""}}, {"tab_id", "script"}));
    list.push_back(tool("list_bookmarks", "The user's bookmarks (title, url).", {}, {}));
    // An empty query matches nothing; matches are sorted newest first before limit cuts them.
    list.push_back(tool("search_history", "Pages the user visited matching a query (title, url, visits).",
        {{"query", "string", ""}, {"limit", "number", ""}}, {"query"}));
    return list;
}

} // namespace

const json::Json& agentToolList()
{
    // Initialised on the first call, and the language makes concurrent first callers wait for it.
    // Callers share this one object by reference.
    static const json::Json list = buildList();
    return list;
}

} // namespace vimek
