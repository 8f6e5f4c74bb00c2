/*
 * Follows typed text to the address it opens: an address as it stands, one completed with a
 * scheme, a site shortcut's search, or the search engine. Most cases go through resolve, which
 * sets only the search template and leaves the other options at their defaults. The tests with
 * their own options cover script addresses and shortcut lists read from Settings. The helpers
 * urlForInput builds on, such as looksLikeURL and percentEncodeQueryValue, are also checked
 * directly.
 */
#include "TempDir.h"

#include "platform/ManualTimeSource.h"
#include "platform/Settings.h"
#include "tab/TypedText.h"

#include <gtest/gtest.h>

using namespace vimek;

namespace {

// The "%s" is where the encoded words go.
constexpr const char* engine = "https://search.test/?q=%s";

// The shortcuts stay at their default here, which is why "yt cats" finds its site without any
// setup.
std::optional<std::string> resolve(std::string_view text)
{
    TypedTextOptions options;
    options.searchTemplate = engine;
    return urlForInput(text, options);
}

struct Case {
    const char* typed;
    // Only the first table may hold null. The others build a std::string from this pointer, which
    // null would break.
    const char* expected; // nullptr: no address
};

} // namespace

TEST(TypedText, TurnsTypedTextIntoAnAddressOrASearch)
{
    const Case cases[] = {
        {"", nullptr},
        {"   ", nullptr},
        {" \n\t ", nullptr},
        {"localhost:3000", "http://localhost:3000"},
        {"192.168.1.1:8080", "http://192.168.1.1:8080"},
        {"999.999.999.999", "http://999.999.999.999"},
        {"[::1]:80", "http://[::1]:80"},
        {"[::1]", "http://[::1]"},
        {"[2001:db8::7]/status?x=1", "http://[2001:db8::7]/status?x=1"},
        {"[not an address]", "https://search.test/?q=%5Bnot%20an%20address%5D"},
        {"[::1]x", "https://search.test/?q=%5B%3A%3A1%5Dx"},
        {"[::1]:", "https://search.test/?q=%5B%3A%3A1%5D%3A"},
        {"example.com/docs/page", "https://example.com/docs/page"},
        {"  example.com  ", "https://example.com"},
        {"about:blank", "about:blank"},
        {"https://example.com/a?b=c", "https://example.com/a?b=c"},
        {"file:///tmp/x.html", "file:///tmp/x.html"},
        {"hello world", "https://search.test/?q=hello%20world"},
        {"a.b c", "https://search.test/?q=a.b%20c"},
        {"what is #1", "https://search.test/?q=what%20is%20%231"},
        // A "://" inside a query does not stand for the text's own scheme.
        {"example.com/go?to=http://other.test", "https://example.com/go?to=http://other.test"},
    };
    for (const auto& c : cases) {
        auto url = resolve(c.typed);
        if (c.expected)
            EXPECT_EQ(url, std::optional<std::string>(c.expected)) << c.typed;
        else
            EXPECT_FALSE(url) << c.typed << " gave " << url.value_or("");
    }
}

TEST(TypedText, SearchWordsKeepQuerySyntaxCharactersAsTyped)
{
    // Words are encoded as a query value, so "+", "&" and "=" cannot change the meaning of the
    // search address. A shortcut's words get the same treatment.
    const Case cases[] = {
        {"c++", "https://search.test/?q=c%2B%2B"},
        {"a&b", "https://search.test/?q=a%26b"},
        {"x=1?", "https://search.test/?q=x%3D1%3F"},
        {"a/b", "https://search.test/?q=a%2Fb"},
        {"naïve café", "https://search.test/?q=na%C3%AFve%20caf%C3%A9"},
        {"yt c++ & rust", "https://www.youtube.com/results?search_query=c%2B%2B%20%26%20rust"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(resolve(c.typed), std::optional<std::string>(c.expected)) << c.typed;
    // Letters, digits and "-._~" are the characters that pass unencoded here.
    EXPECT_EQ(percentEncodeQueryValue("Az09-._~ !*'()"), "Az09-._~%20%21%2A%27%28%29");
}

TEST(TypedText, SiteShortcutsSearchTheirSite)
{
    // Exactly one space after the keyword is used up, so "yt  cats" searches for " cats" and sends
    // "%20cats". A keyword without words, or one that only starts a longer word, goes to the
    // search engine.
    const Case cases[] = {
        {"yt cats", "https://www.youtube.com/results?search_query=cats"},
        {"YT cats", "https://www.youtube.com/results?search_query=cats"},
        {"  gh vimek", "https://github.com/search?q=vimek"},
        {"yt  cats", "https://www.youtube.com/results?search_query=%20cats"},
        {"yt", "https://search.test/?q=yt"},
        {"yt ", "https://search.test/?q=yt"},
        {"ytx cats", "https://search.test/?q=ytx%20cats"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(resolve(c.typed), std::optional<std::string>(c.expected)) << c.typed;

    // The keyword matches in either case, while the rest keeps its capitals and its second space.
    auto match = siteShortcutFor("W  Two Words", builtInSiteShortcuts());
    ASSERT_TRUE(match);
    EXPECT_EQ(match->shortcut.name, "Wikipedia");
    EXPECT_EQ(match->rest, " Two Words");
}

TEST(TypedText, ScriptAddressesAreNeverLoadedFromTypedText)
{
    TypedTextOptions options;
    options.searchTemplate = engine;
    // Setting the list replaces the default one, so "yt" has to be named again.
    options.shortcuts = {{"js", "Evil", "javascript:alert('%s')"}, {"yt", "YouTube", "https://www.youtube.com/results?search_query=%s"}};
    for (const char* typed : {"javascript:alert(1)", "JavaScript:alert(document.cookie)", " javascript://example.com/%0Aalert(1)"}) {
        auto url = urlForInput(typed, options);
        ASSERT_TRUE(url) << typed;
        // The typed capitals survive, hence the two prefixes. Both stop before the colon, which is
        // encoded in a query.
        EXPECT_TRUE(url->starts_with("https://search.test/?q=javascript") || url->starts_with("https://search.test/?q=JavaScript")) << *url;
    }
    // A stored shortcut cannot smuggle script in either: the words are searched instead.
    EXPECT_EQ(urlForInput("js hi", options), std::optional<std::string>("https://search.test/?q=js%20hi"));

    // With a script address as the search template itself there is nothing left to fall back on,
    // so the result is no address.
    options.searchTemplate = "javascript:%s";
    EXPECT_FALSE(urlForInput("hello", options));
}

TEST(TypedText, LooksLikeURL)
{
    struct {
        const char* text;
        // A name needs a dot with something on both sides unless it starts with "localhost", and a
        // port needs digits up to its end. Outer blanks are ignored, inner ones rule an address
        // out. The scheme is matched in lower case only.
        bool address;
    } const cases[] = {
        {"example.com", true},
        {"sub.example.co.uk:8443/path?q=1", true},
        {"my-site.dev", true},
        {"localhost", true},
        {"localhostfoo", true},
        {"http://x", true},
        {"about:config", true},
        {"1.2.3.4", true},
        {"1.2.3.4567", true},
        // Digits are word characters, so dotted numbers are dotted labels too.
        {"1.2.3", true},
        {"1234.1.1.1", true},
        {"1.2.3.4x", true},
        {"1234.1.1.1x y", false},
        {"\texample.com ", true},
        {"example", false},
        {"example.", false},
        {".com", false},
        {"a..b", false},
        {"example.com:", false},
        {"example.com:80x", false},
        {"example.com?q", false},
        {"HTTP://Example", false},
        {"HTTP://example.com", false},
        {"a.b c", false},
        {"bücher.de", true},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(looksLikeURL(c.text), c.address) << c.text;
}

TEST(TypedText, StoredShortcutsReplaceTheBuiltInListUnlessUnreadable)
{
    test::TempDir dir;
    ManualTimeSource time;
    Settings settings(dir / "settings.json", time);
    // Nothing has been stored yet, so the built-in list applies.
    EXPECT_EQ(loadSiteShortcuts(settings), builtInSiteShortcuts());

    // The nested braces make an array holding one object. Both "%s" are filled with the same
    // words.
    settings.set("siteShortcuts", json::Json::array({{{"kw", "dd"}, {"name", "Docs"}, {"url", "https://docs.test/s?q=%s&x=%s"}}}));
    auto options = TypedTextOptions::fromSettings(settings, engine);
    EXPECT_EQ(urlForInput("dd a b", options), std::optional<std::string>("https://docs.test/s?q=a%20b&x=a%20b"));
    // The stored list replaces the built-in one instead of adding to it, so "yt" is now an
    // ordinary word.
    EXPECT_EQ(urlForInput("yt cats", options), std::optional<std::string>("https://search.test/?q=yt%20cats"));

    // An entry without name and address cannot be read, which brings the built-in list back.
    settings.set("siteShortcuts", json::Json::array({{{"kw", "dd"}}}));
    EXPECT_EQ(loadSiteShortcuts(settings), builtInSiteShortcuts());
}

TEST(TypedText, StoredShortcutListsKeepTheirOwnShape)
{
    test::TempDir dir;
    ManualTimeSource time;
    Settings settings(dir / "settings.json", time);
    // An empty array is a readable list, so it means no shortcuts and does not fall back.
    settings.set("siteShortcuts", json::Json::array());
    EXPECT_TRUE(loadSiteShortcuts(settings).empty()) << "an empty list stays empty";

    settings.set("siteShortcuts", json::Json::array({{{"kw", "DD"}, {"name", "Docs"}, {"url", "https://docs.test/?q=%s"}}}));
    // The typed keyword is compared in lower case but the stored one is taken as it stands, so
    // "DD" matches neither spelling.
    EXPECT_FALSE(siteShortcutFor("dd words", loadSiteShortcuts(settings))) << "a keyword with capitals never matches";
    EXPECT_FALSE(siteShortcutFor("DD words", loadSiteShortcuts(settings)));

    settings.set("siteShortcuts", json::Json::array({{{"kw", "ok"}, {"name", "Fine"}, {"url", "https://ok.test/?q=%s"}},
                                      {{"kw", "bad"}, {"url", "https://bad.test/?q=%s"}}}));
    EXPECT_EQ(loadSiteShortcuts(settings), builtInSiteShortcuts()) << "one unreadable entry makes the list unreadable";
}

TEST(TypedText, MapsSearchesTheAppleMapsWebSite)
{
    // No search template is set here, and a built-in shortcut does not need one.
    EXPECT_EQ(urlForInput("maps paris", TypedTextOptions{}), std::optional<std::string>("https://maps.apple.com/?q=paris"));
}
