/*
 * Covers a Boost from its fields to the text put into a page, and the store that keeps Boosts by
 * site. The first tests work on single values: style text, JSON form and script wrapping. The
 * BoostsStore tests build a Boosts on temporary settings, where construction also moves older
 * "siteRules" CSS into "boosts", so they write old data before constructing it and then read both
 * keys back.
 */
#include "TempDir.h"

#include "platform/ManualTimeSource.h"
#include "platform/Settings.h"
#include "sitetools/boosts/Boosts.h"

#include <gtest/gtest.h>

using namespace vimek;

namespace {

// These texts are compared in full, so any change to a generated rule, even in its spacing or
// final newline, has to be made here too.
const std::string darkRules = "html{filter:invert(1) hue-rotate(180deg)!important;background:#fff}img,picture,video,"
                              "canvas,iframe,svg image,[style*=\"background-image\"]{filter:invert(1) "
                              "hue-rotate(180deg)!important}\n";
const std::string serifRule = "body,body *:not(code):not(pre):not(i):not([class*=icon i]):not([class*=fa-]):not("
                              "[class*=material i]){font-family:'Iowan Old Style','Charter',Georgia,serif!important}\n";
const std::string quietRules = "#CybotCookiebotDialog,#onetrust-banner-sdk,#onetrust-consent-sdk,.cc-window,"
                               ".cookie-banner,[class*=cookie-banner i],[id*=cookie-banner i],[class*=cookie-consent "
                               "i],[id*=cookie-consent i],[class*=newsletter-popup i],[class*=email-popup i],[class*="
                               "gdpr i][role=dialog]{display:none!important}html,body{overflow:auto!important}\n";

TEST(Boost, StyleTextByField)
{
    // Builds each case from a default Boost plus the named change, so a failure points to that
    // field alone.
    auto with = [](auto change) {
        Boost b;
        change(b);
        return b;
    };
    // The cases show that styleText() ignores the switch: an off Boost with dark set still yields
    // its rules. A font that is not known exactly, such as "Serif", adds no rule but still makes
    // the Boost differ from the default. With everything set, the order is dark, font, size, quiet
    // and then the user's own CSS, which can therefore override the earlier rules where weights
    // are equal.
    struct Case {
        const char* name;
        Boost boost;
        std::string css;
        bool isDefault;
    } cases[] = {
        {"default", Boost{}, "", true},
        {"off only", with([](Boost& b) { b.on = false; }), "", true},
        {"off and dark", with([](Boost& b) { b.on = false; b.dark = true; }), darkRules, false},
        {"serif", with([](Boost& b) { b.font = "serif"; }), serifRule, false},
        {"Serif", with([](Boost& b) { b.font = "Serif"; }), "", false},
        {"sans", with([](Boost& b) { b.font = "sans"; }), "", false},
        {"size 70", with([](Boost& b) { b.size = 70; }), "body{zoom:70%}\n", false},
        {"quiet", with([](Boost& b) { b.quiet = true; }), quietRules, false},
        {"js only", with([](Boost& b) { b.js = "1"; }), "", false},
        {"all together", with([](Boost& b) {
             b.dark = true;
             b.font = "serif";
             b.size = 90;
             b.quiet = true;
             b.css = "p{color:red}";
         }),
            darkRules + serifRule + "body{zoom:90%}\n" + quietRules + "p{color:red}", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.boost.styleText(), c.css) << c.name;
        EXPECT_EQ(c.boost.isDefault(), c.isDefault) << c.name;
    }
}

TEST(Boost, AllSevenKeysAreWrittenAndRequired)
{
    Boost b;
    b.css = "a{}";
    auto j = json::encodeValue(b);
    EXPECT_EQ(j.size(), 7u);
    EXPECT_EQ(json::decodeValue<Boost>(j), b);
    // Each key is taken out of a fresh copy, so every pass lacks exactly one. Decoding fills in no
    // defaults; it fails.
    for (const char* key : {"on", "dark", "font", "size", "quiet", "css", "js"}) {
        auto missing = j;
        missing.erase(key);
        EXPECT_FALSE(json::decodeValue<Boost>(missing)) << key;
    }
}

TEST(Boost, ScriptsCarryTextAsJSON)
{
    std::string script = boostStyleScript("a::after{content:\"</script>\\\\\"}\n");
    // The CSS is written as a JSON string in a one-element array: quotes gain a backslash, the two
    // backslashes become four and the newline becomes \n, so no character of it can end the string
    // literal early.
    EXPECT_NE(script.find(R"(["a::after{content:\"</script>\\\\\"}\n"][0])"), std::string::npos) << script;
    EXPECT_NE(boostStyleScript("").find("if (![\"\"][0])"), std::string::npos);
    EXPECT_NE(boostStyleScript("\xff").find("[\"\"][0]"), std::string::npos) << "bad UTF-8 removes the style";
    EXPECT_EQ(wrappedBoostScript("go()"), "(function () { try {\ngo()\n} catch (e) { console.error('Boost script:', e); } })()");
}

// Settings is built from the directory and the clock, so it is declared after both and destroyed
// before them.
struct BoostsStore : ::testing::Test {
    test::TempDir dir;
    ManualTimeSource time;
    Settings settings{dir / "settings.json", time};
};

TEST_F(BoostsStore, ABoostIsKeyedByItsSiteAndADefaultOneIsDropped)
{
    Boosts boosts(settings);
    Boost dark;
    dark.dark = true;
    boosts.set("WWW.Example.com", dark);
    EXPECT_EQ(boosts.boostForHost("example.com"), dark);
    EXPECT_EQ(boosts.boostForHost("www.EXAMPLE.com"), dark);
    EXPECT_FALSE(boosts.boostForHost("docs.example.com"));
    EXPECT_TRUE(settings.value("boosts")->contains("example.com"));

    Boost offOnly;
    offOnly.on = false;
    // A Boost that is merely off counts as default, so setting it removes the entry, and the site
    // reads as having no Boost at all.
    boosts.set("example.com", offOnly);
    EXPECT_FALSE(boosts.boostForHost("example.com"));
    EXPECT_TRUE(settings.value("boosts")->empty());
}

TEST_F(BoostsStore, ScriptsOnlyForEnabledBoostsAndTheScriptOnlyWhenFinished)
{
    Boosts boosts(settings);
    Boost b;
    b.css = "p{}";
    b.js = "run()";
    boosts.set("a.test", b);
    // When the page is committed only the style is due; once it has finished, the style comes
    // again, followed by the user's script.
    EXPECT_EQ(boosts.scriptsFor("a.test", PageMoment::Committed), std::vector<std::string>{boostStyleScript("p{}")});
    EXPECT_EQ(boosts.scriptsFor("a.test", PageMoment::Finished),
        (std::vector<std::string>{boostStyleScript("p{}"), wrappedBoostScript("run()")}));
    b.on = false;
    boosts.set("a.test", b);
    EXPECT_TRUE(boosts.scriptsFor("a.test", PageMoment::Finished).empty());
}

TEST_F(BoostsStore, OlderSiteCSSMovesIntoBoostsOnce)
{
    Boost existing;
    existing.css = "h1{}";
    settings.set("boosts", json::Json{{"kept.test", json::encodeValue(existing)}});
    // One entry for each outcome: a rule left with nothing once its CSS is moved, a site that
    // already has a Boost, a rule with a further key, and a rule with no CSS.
    settings.set("siteRules", json::Json{
        {"WWW.Moved.TEST", {{"css", "a{}"}, {"hide", json::Json::array()}}},
        {"kept.test", {{"css", "b{}"}, {"hide", json::Json::array({"#ad"})}}},
        {"script.test", {{"css", "c{}"}, {"js", ""}}},
        {"plain.test", {{"hide", json::Json::array({"#x"})}}},
    });
    Boosts boosts(settings);
    EXPECT_EQ(boosts.boostForHost("moved.test")->css, "a{}");
    EXPECT_TRUE(boosts.boostForHost("moved.test")->on);
    // The moved CSS goes after the existing text on a line of its own: "h1{}" and "b{}" become
    // "h1{}\nb{}".
    EXPECT_EQ(boosts.boostForHost("kept.test")->css, "h1{}\nb{}");
    EXPECT_EQ(boosts.boostForHost("script.test")->css, "c{}");
    auto rules = *settings.value("siteRules");
    // With its CSS gone and its hide list empty, this rule is removed. The kept.test and
    // script.test rules stay with blank CSS.
    EXPECT_FALSE(rules.contains("WWW.Moved.TEST"));
    EXPECT_EQ(rules["kept.test"]["css"], "");
    EXPECT_EQ(rules["kept.test"]["hide"], json::Json::array({"#ad"}));
    EXPECT_EQ(rules["script.test"]["css"], "");
    EXPECT_TRUE(rules.contains("plain.test"));

    // The second store finds the old CSS already blank; if the first had left it there, "b{}"
    // would be appended again.
    Boosts again(settings);
    EXPECT_EQ(again.boostForHost("kept.test")->css, "h1{}\nb{}") << "a second start moves nothing";
}

TEST_F(BoostsStore, AnUnreadableBoostEmptiesTheStore)
{
    // The entry has one of the seven required keys, so it cannot be decoded.
    settings.set("boosts", json::Json{{"a.test", {{"on", true}}}});
    Boosts boosts(settings);
    EXPECT_TRUE(boosts.all().empty());
}

} // namespace
