/*
 * Turns a boost into what a page can take: one CSS text built from its settings, and page scripts
 * that install that text or run the user's code. It also maps a boost to and from JSON, and a host
 * to the key its boost is stored under.
 */
#include "sitetools/boosts/Boost.h"

#include <glib.h>

#include <array>
#include <utility>

namespace vimek {

namespace {

// The keys are the values `Boost::font` may hold. A value that matches none adds no font rule, so
// the site's fonts stay.
constexpr std::array<std::pair<std::string_view, std::string_view>, 3> fontStacks{{
    {"serif", "'Iowan Old Style','Charter',Georgia,serif"},
    {"mono", "ui-monospace,Menlo,monospace"},
    {"rounded", "ui-rounded,'SF Pro Rounded',system-ui,sans-serif"},
}};

} // namespace

// A new field that affects the page has to be tested here too: `Boosts::set` removes the entry
// when this is true, so a boost using only that field would not be kept.
bool Boost::isDefault() const { return !dark && font.empty() && size == 100 && !quiet && css.empty() && js.empty(); }

std::string Boost::styleText() const
{
    std::string out;
    // The whole page is inverted, then pictures and videos are inverted a second time, which
    // brings them back to roughly their own colours.
    if (dark)
        out += "html{filter:invert(1) hue-rotate(180deg)!important;background:#fff}img,picture,video,canvas,iframe,"
               "svg image,[style*=\"background-image\"]{filter:invert(1) hue-rotate(180deg)!important}\n";
    // The exclusions keep code in its own font and spare icon fonts, whose symbols would turn into
    // wrong characters under another family.
    for (const auto& [key, stack] : fontStacks)
        if (font == key)
            out += "body,body *:not(code):not(pre):not(i):not([class*=icon i]):not([class*=fa-]):not([class*=material "
                   "i]){font-family:"
                + std::string(stack) + "!important}\n";
    if (size != 100)
        out += "body{zoom:" + std::to_string(size) + "%}\n";
    if (quiet)
        out += "#CybotCookiebotDialog,#onetrust-banner-sdk,#onetrust-consent-sdk,.cc-window,.cookie-banner,"
               "[class*=cookie-banner i],[id*=cookie-banner i],[class*=cookie-consent i],[id*=cookie-consent i],"
               "[class*=newsletter-popup i],[class*=email-popup i],[class*=gdpr i][role=dialog]{display:none!important}"
               "html,body{overflow:auto!important}\n";
    // Last, so the user's rule wins a tie: with size 120, a `body{zoom:90%}` in `css` overrides
    // the `body{zoom:120%}` above.
    out += css;
    return out;
}

void toJson(json::Json& j, const Boost& b)
{
    json::put(j, "on", b.on);
    json::put(j, "dark", b.dark);
    json::put(j, "font", b.font);
    json::put(j, "size", b.size);
    json::put(j, "quiet", b.quiet);
    json::put(j, "css", b.css);
    json::put(j, "js", b.js);
}

// Reads the same keys that `toJson` writes; the two lists have to change together.
void fromJson(const json::Json& j, Boost& b)
{
    json::require(j, "on", b.on);
    json::require(j, "dark", b.dark);
    json::require(j, "font", b.font);
    json::require(j, "size", b.size);
    json::require(j, "quiet", b.quiet);
    json::require(j, "css", b.css);
    json::require(j, "js", b.js);
}

std::string boostHostKey(std::string_view host)
{
    std::string key(host);
    for (auto& c : key)
        c = static_cast<char>(g_ascii_tolower(c));
    if (key.starts_with("www."))
        key.erase(0, 4);
    return key;
}

std::string boostStyleScript(const std::string& css)
{
    // Invalid UTF-8 cannot travel as JSON text; the element is removed rather than filled
    // with a mangled style.
    std::string literal = g_utf8_validate(css.data(), static_cast<gssize>(css.size()), nullptr)
        ? json::Json::array({css}).dump()
        : std::string("[\"\"]");
    // Finding the element by its ID makes repeated runs replace the text instead of adding a
    // second style. The script returns 'off' after removal, 'wait' when the document has no root
    // element yet, and 'ok' once the text is set.
    return "(() => { const ID = '__vimek_boost'; let s = document.getElementById(ID); if (!" + literal
        + "[0]) { if (s) s.remove(); return 'off'; } if (!document.documentElement) return 'wait'; if (!s) { s = "
          "document.createElement('style'); s.id = ID; (document.head || document.documentElement).append(s); } "
          "s.textContent = "
        + literal + "[0]; return 'ok'; })()";
}

std::string wrappedBoostScript(const std::string& js)
{
    // The line break after the script matters: without it, a script ending in a `//` comment would
    // swallow the closing brace and the catch.
    return "(function () { try {\n" + js + "\n} catch (e) { console.error('Boost script:', e); } })()";
}

} // namespace vimek
