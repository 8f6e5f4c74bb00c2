/*
 * Supplies the script texts built into the program and composes the script that applies a site's
 * style rules. Each accessor loads its text on the first call and keeps it in a function-local
 * static, so the returned reference stays valid and later calls do no lookup. `siteRulesScript`
 * keeps nothing and builds its text anew on each call.
 */
#include "tab/PageScripts.h"

#include <gio/gio.h>
#include <nlohmann/json.hpp>

// Declared with C linkage and outside the namespace so that the name matches the C function at
// link time.
extern "C" void vimek_tab_scripts_register_resource(void);

namespace vimek {

namespace {

std::string resourceText(const char* name)
{
    // Registered by hand: a constructor in a static library may never be linked in.
    static const bool registered = (vimek_tab_scripts_register_resource(), true);
    (void)registered;
    std::string path = std::string("/org/vimek/tab/") + name;
    GBytes* bytes = g_resources_lookup_data(path.c_str(), G_RESOURCE_LOOKUP_FLAGS_NONE, nullptr);
    // The resources are part of the program; a missing one is a build fault.
    g_assert(bytes);
    gsize size = 0;
    auto data = static_cast<const char*>(g_bytes_get_data(bytes, &size));
    // The text is copied with its explicit size, before the reference to the bytes is given up;
    // `data` must not be used after that.
    std::string text(data, size);
    g_bytes_unref(bytes);
    return text;
}

} // namespace

namespace pagescripts {

const std::string& linkHover()
{
    static const std::string text = resourceText("link-hover.js");
    return text;
}

const std::string& uploadInput()
{
    static const std::string text = resourceText("upload-input.js");
    return text;
}

const std::string& compatDetector()
{
    static const std::string text = resourceText("compat-detector.js");
    return text;
}

const std::string& iconQuery()
{
    static const std::string text = resourceText("icon-query.js");
    return text;
}

const std::string& notifyRelay()
{
    static const std::string text = resourceText("notify-relay.js");
    return text;
}

const std::string& relayClient()
{
    static const std::string text = resourceText("relay-client.js");
    return text;
}

const std::string& notificationShim()
{
    static const std::string text = resourceText("notification-shim.js");
    return text;
}

const std::string& passwordFields()
{
    static const std::string text = resourceText("password-fields.js");
    return text;
}

const std::string& locationGuard()
{
    static const std::string text = resourceText("location-guard.js");
    return text;
}

const std::string& pageMarkdown()
{
    static const std::string text = resourceText("page-markdown.js");
    return text;
}

const std::string& reader()
{
    static const std::string text = resourceText("reader.js");
    return text;
}

const std::string& picker()
{
    static const std::string text = resourceText("picker.js");
    return text;
}

const std::string& trackerReport()
{
    static const std::string text = resourceText("tracker-report.js");
    return text;
}

} // namespace pagescripts

std::string siteRulesScript(const std::string& css, const std::vector<std::string>& hidden)
{
    // For css "p{}" and the selectors ".a" and "#b" the style becomes "p{}", then ".a," and "#b {
    // display: none !important; }", each on a new line. Without selectors no rule is added, as a
    // block without a selector would be invalid.
    std::string style = css;
    if (!hidden.empty()) {
        style += "\n";
        for (size_t i = 0; i < hidden.size(); ++i) {
            if (i)
                style += ",\n";
            style += hidden[i];
        }
        style += " { display: none !important; }";
    }
    // The text goes in as a JSON string, so nothing in it can end the script early.
    std::string literal;
    try {
        // The style is wrapped in an array of one, which the script unwraps with [0]. Non-ASCII
        // characters are written as escapes, and invalid UTF-8 is replaced instead of throwing.
        // Should it still throw, the fallback gives an empty style.
        literal = nlohmann::json::array({style}).dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
    } catch (...) {
        literal = "[\"\"]";
    }
    // The element is found again by its id and its whole text is replaced, so running the script
    // again with new rules leaves none of the old ones, and empty rules clear it. The root element
    // stands in while the document has no head.
    return "(() => { const ID = '__vimek_site'; let s = document.getElementById(ID); if (!s) { s = "
           "document.createElement('style'); s.id = ID; (document.head || document.documentElement).append(s); } "
           "s.textContent = "
        + literal + "[0]; return 'ok'; })()";
}

} // namespace vimek
