// The agent's element actions on real pages: a web view under the test display, pages from a
// loopback server on two hosts, the shared executor, and the approvals they lead to.

#include "agent/AgentRun.h"
#include "agent/gtk/ScreenshotShrink.h"
#include "ToolExecutorOnPages.h"
#include "model/Browser.h"
#include "tab/Tab.h"
#include "tab/gtk/WebKitPage.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <chrono>
#include <regex>

using namespace vimek;
using namespace vimek::test;

namespace {

using Json = json::Json;

// Every test calls start() first, since it fills run and outline; act() and evaluate() go through
// run, and ref() reads outline. The outline is a saved text, so a test that loads the page again
// has to take a new snapshot before it asks for refs.
class AgentOnPages : public ToolExecutorOnPages {
protected:
    // The run goes before the executor it calls.
    ~AgentOnPages() override { run.reset(); }

    // A run working in a shown tab at `path`, with a snapshot taken so that refs exist.
    void start(const std::string& path, const std::string& html)
    {
        // The page is served before the tab opens, because opening the tab requests it.
        server.serveHtml(path, html);
        Tab& tab = window->newTab(server.url(path));
        window->selectTab(tab);
        auto* page = static_cast<WebKitPage*>(tab.page());
        // Both conditions are needed: a tab whose load hasn't begun could also report that it
        // isn't loading, but its page wouldn't have this address yet.
        ASSERT_TRUE(pumpMainLoopUntil([&] { return !tab.loading() && page->url() == server.url(path); }));
        ASSERT_TRUE(showView(page->widget()));
        AgentServices s;
        s.settings = &settings;
        s.time = &mainLoopTime();
        // The hook notes the tool's name and passes the call on unchanged, so the run is served by
        // the fixture's real executor on the real page.
        s.execute = [this](Browser& w, const std::string& name, const Json& args, std::function<void(Json)> done) {
            sent.push_back(name);
            executor->callIn(w, name, args, std::move(done));
        };
        s.shrinkScreenshot = gtk::shrinkScreenshot;
        run = AgentRun::create("Test the page", window, s);
        // The run gets its tab before the snapshot, or the snapshot would have no page to
        // describe.
        run->useTab(tab);
        outline = act("snapshot", Json::object()).content;
    }

    // The ref the last snapshot gave the element with this label.
    std::string ref(const std::string& label)
    {
        std::smatch m;
        // The label goes into the pattern as it stands, with quotes on both sides, so "Placed"
        // can't match "Place order". The part before it can't cross a line break, which ties the
        // ref to its own line: a line with [e7] and then "Near" gives e7. The first such line
        // wins.
        const std::regex line("\\[(e\\d+)\\][^\\n]*\"" + label + "\"");
        EXPECT_TRUE(std::regex_search(outline, m, line)) << label << "\n" << outline;
        // With no match the failure is already recorded, and "e0" lets the test go on instead of
        // reading a missing group.
        return m.size() > 1 ? m[1].str() : std::string("e0");
    }

    // Runs a tool; each card is recorded and answered with `allow`.
    ToolOutcome act(const std::string& name, Json args, bool allow = true)
    {
        std::optional<ToolOutcome> out;
        run->act(name, args, [&](ToolOutcome o) { out = std::move(o); });
        // The card is answered inside the wait condition, because the tool can't end before
        // decide() is called. It is copied first, so the test can still read it once the run has
        // moved on. A tool that asks twice leaves two entries in cards.
        EXPECT_TRUE(pumpMainLoopUntil([&] {
            if (run->approval()) {
                cards.push_back(*run->approval());
                run->decide(allow, false);
            }
            return out.has_value();
        }, 30)) << name;
        // After a timeout the caller gets an empty outcome, so its own checks still run and fail
        // in the normal way.
        return out.value_or(ToolOutcome {});
    }

    std::string evaluate(const std::string& script)
    {
        std::optional<std::string> value;
        run->tab()->page()->evaluateScript(script, ScriptWorld::page(), [&](std::optional<Json> v) {
            // Strings come back bare and other values as JSON text, so scrollY reads as "0". A
            // script without a result gives "null".
            value = v && v->is_string() ? v->get<std::string>() : (v ? v->dump() : "null");
        });
        EXPECT_TRUE(pumpMainLoopUntil([&] { return value.has_value(); }));
        return value.value_or("");
    }

    std::shared_ptr<AgentRun> run;
    std::string outline;
    // Grows over all act() calls of a test; a test that counts cards per step clears it first.
    std::vector<AgentApproval> cards;
    // The tool names in the order the run handed them to the executor.
    std::vector<std::string> sent;
};

} // namespace

// Four fields are each marked in one way: by type, by autocomplete, by name and by style. The
// fifth has no mark of its own and is sensitive through its form alone.
TEST_F(AgentOnPages, secrets_are_never_typed_whatever_marks_them)
{
    // The form sits below the fold: a field that is refused is not even brought into view.
    start("/secrets", R"(<title>Secrets</title><div style="height:3000px"></div><form action="/in">
<input type="password" aria-label="Password">
<input autocomplete="cc-number" aria-label="Card number">
<input name="pwd" aria-label="Word">
<input style="-webkit-text-security: disc" aria-label="Dotted">
<input aria-label="Plain"></form>)");
    for (const char* label : {"Password", "Card number", "Word", "Dotted"}) {
        cards.clear();
        auto out = act("type", {{"ref", ref(label)}, {"text", "s3cret"}});
        EXPECT_TRUE(out.content.starts_with("Refused: passwords")) << label << ": " << out.content;
        EXPECT_EQ(run->steps().back().title, "Leave the password to you");
        EXPECT_TRUE(cards.empty());
    }
    // Five empty values joined by four bars; a single typed character would show here.
    EXPECT_EQ(evaluate("[...document.querySelectorAll('input')].map(i => i.value).join('|')"), "||||");
    // The 3000px block pushes the fields out of view, so bringing one into view would have moved
    // scrollY.
    EXPECT_EQ(evaluate("scrollY"), "0");
    // A plain field of a sign-in form asks first: the form is sensitive.
    act("type", {{"ref", ref("Plain")}, {"text", "hello"}});
    // The loop left cards empty, so this one belongs to the plain field.
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards[0].title, "Type into a sign-in or payment form?");
    EXPECT_EQ(cards[0].fields[0], (std::vector<std::string> {"Password", "(empty)"}));
}

TEST_F(AgentOnPages, clicks_ask_by_what_the_element_is)
{
    // The same server under another host name, which counts as another site.
    const std::string other = server.url("/x", "localhost");
    start("/shop", R"(<title>Shop</title>
<form action="/search"><input name="q" value="mugs" aria-label="Query"><button>Search</button></form>
<button>Loose button</button>
<form action=")" + other + R"("><input name="n" value="1" aria-label="N"><input type="image" alt="Send away" src="data:,"></form>
<form action=""><button type="button">Place order</button><button type="button">Placed</button></form>
<a href=")" + other + R"("><span>Elsewhere</span></a>
<a href="/near">Near</a>)");
    // The number of cards is checked for every case; an empty detail means that the card's detail
    // isn't compared.
    struct Case {
        const char* label;
        int cards;
        const char* detail;
    };
    // "Place order" and "Placed" are the same kind of button in the same form, so the wording
    // alone makes the first one ask. "Search" stays on its own host and still asks, because a
    // button without a type submits its form.
    for (const auto& c : std::vector<Case> {
             {"Search", 1, "This sends:"},
             {"Loose button", 0, ""},
             {"Send away", 1, "This form sends to another site."},
             {"Placed", 0, ""},
             {"Place order", 1, "This can't always be undone."},
             {"Elsewhere", 1, ""},
             {"Near", 0, ""},
         }) {
        cards.clear();
        // A click that needs no card really happens and can leave the page. The page is then
        // loaded again with a fresh snapshot, since the old refs belong to the document that went
        // away.
        if (run->tab()->record().url != server.url("/shop")) {
            run->tab()->navigate(server.url("/shop"));
            pumpMainLoopUntil([&] { return run->tab()->record().url == server.url("/shop") && !run->tab()->loading(); });
            outline = act("snapshot", Json::object()).content;
        }
        // Cards are refused here, so a click that asks doesn't send the form or leave the page
        // under the next case.
        auto out = act("click", {{"ref", ref(c.label)}}, false);
        // An ASSERT, because the checks below read cards[0].
        ASSERT_EQ(static_cast<int>(cards.size()), c.cards) << c.label << ": " << out.content << "\n" << outline;
        if (c.cards && std::string(c.detail).size()) {
            EXPECT_EQ(cards[0].detail, c.detail) << c.label;
        }
        if (std::string(c.label) == "Search") {
            EXPECT_EQ(cards[0].grantKey, "") << "a submit can't be allowed for the site";
            // The row is named by the aria-label "Query", not by the field's name "q".
            EXPECT_EQ(cards[0].fields, FieldRows({{"Query", "mugs"}}));
        }
        if (std::string(c.label) == "Elsewhere") {
            EXPECT_EQ(cards[0].title, "Go to localhost?");
        }
    }
}

TEST_F(AgentOnPages, a_dropdown_is_named_by_its_label_never_by_its_options)
{
    start("/pick", R"(<title>Pick</title>
<select id="plain"><option>Red</option><option>Blue</option></select>
<select id="named" aria-label="Colour"><option>Red</option><option>Blue</option></select>
<form action="/in"><input type="password" aria-label="Password"><select id="inner" aria-label="Plan"><option>Free</option><option>Paid</option></select></form>)");
    struct Case {
        const char* label; // as the snapshot names it
        const char* title;
        std::size_t cards;
    };
    // The snapshot lists the first dropdown as "Red", the option it shows, and the ref is found by
    // that. The step's title must still leave out the "in" part, as the dropdown has no label of
    // its own.
    for (const auto& c : std::vector<Case> {
             {"Red", "Choose \u201cBlue\u201d", 0},
             {"Colour", "Choose \u201cBlue\u201d in \u201cColour\u201d", 0},
             {"Plan", "Choose \u201cPaid\u201d in \u201cPlan\u201d", 1},
         }) {
        cards.clear();
        // The one case that expects a card is also the one whose dropdown offers Paid.
        const std::string option = c.cards ? "Paid" : "Blue";
        act("select_option", {{"ref", ref(c.label)}, {"option", option}});
        EXPECT_EQ(run->steps().back().title, c.title) << "the options' text is no name";
        EXPECT_EQ(cards.size(), c.cards) << c.label << ": a choice in a sign-in form asks";
    }
    // Plan changed too, because act() allows the card unless told otherwise.
    EXPECT_EQ(evaluate("[...document.querySelectorAll('select')].map(s => s.value + ':' + s.type).join('|')"),
        "Blue:select-one|Blue:select-one|Paid:select-one");
}

TEST_F(AgentOnPages, form_rows_show_what_would_be_sent)
{
    std::string fields;
    for (int i = 0; i < 20; ++i)
        fields += "<input name=\"f" + std::to_string(i) + "\" value=\"v" + std::to_string(i) + "\">";
    // 120 characters, longer than the 90 that a row is expected to keep.
    const std::string longValue(120, 'x');
    start("/rows", R"(<title>Rows</title><form action="/go">
<input type="hidden" name="h" value="secret">
<label>Long
name across
lines <input name="a" value=")" + longValue + R"("></label>
<input type="password" name="p" value="hunter2">
<input type="password" name="e">
<input type="checkbox" name="c" checked aria-label="Agree">
<input type="checkbox" name="d" aria-label="News">
<input type="radio" name="r" value="one" aria-label="One">
<input type="radio" name="r" value="two" checked aria-label="Two">
<button type="button">Noise</button>)" + fields + R"(<button>Send</button></form>)");
    act("click", {{"ref", ref("Send")}}, false);
    ASSERT_EQ(cards.size(), 1u);
    const auto& rows = cards[0].fields;
    // The named controls give six rows and f0 to f19 would add twenty, 26 in all, so the list has
    // to be cut to reach 16. The hidden field and the unchecked radio button give none.
    ASSERT_EQ(rows.size(), 16u);
    // Line breaks in the label become single spaces, and the value is cut at 90.
    EXPECT_EQ(rows[0], (std::vector<std::string> {"Long name across lines", std::string(90, 'x')}));
    // Eight dots stand for the seven characters of "hunter2": the mask doesn't follow the
    // password's length.
    EXPECT_EQ(rows[1], (std::vector<std::string> {"p", "\u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022"}));
    EXPECT_EQ(rows[2], (std::vector<std::string> {"e", "(empty)"}));
    EXPECT_EQ(rows[3], (std::vector<std::string> {"Agree", "Yes"}));
    // An unchecked box still gets a row, though a browser sends nothing for it.
    EXPECT_EQ(rows[4], (std::vector<std::string> {"News", "No"}));
    EXPECT_EQ(rows[5], (std::vector<std::string> {"Two", "two"}));
    EXPECT_EQ(rows[6], (std::vector<std::string> {"f0", "v0"}));
}

TEST_F(AgentOnPages, highlight_follows_zoom_and_a_stale_ref_clears_it)
{
    start("/box", R"(<title>Box</title><body style="margin:0">
<button id="b" style="position:absolute;left:10px;top:40px;width:100px;height:20px;padding:0;border:0">Boxed</button></body>)");
    const std::string boxed = ref("Boxed");
    run->tab()->page()->setZoom(1.5);
    std::optional<AgentRect> seen;
    // The highlight exists only while the tool works, so it is copied at each change instead of
    // being read afterwards.
    auto watch = run->changed().connect([&] {
        if (run->highlight())
            seen = run->highlight();
    });
    // Zoom keeps the element's CSS pixels; the view's points grow with it.
    act("click", {{"ref", boxed}});
    ASSERT_TRUE(seen);
    // The button's box times 1.5: 10 becomes 15, 40 becomes 60, 100 becomes 150 and 20 becomes 30.
    // This needs the page's zero margin and fixed position.
    EXPECT_EQ(*seen, (AgentRect {15, 60, 150, 30}));
    EXPECT_FALSE(run->highlight()) << "the box goes when the tool ends";

    seen.reset();
    evaluate("document.body.innerHTML = '<p>Changed</p>'");
    auto out = act("type", {{"ref", boxed}, {"text", "x"}});
    EXPECT_FALSE(seen) << "a ref the page dropped marks nothing";
    // The handler writes to a local of this test while the run lives on in the fixture, so it has
    // to go first.
    watch.disconnect();
}

TEST_F(AgentOnPages, press_enter_in_a_loose_field_asks_and_escape_does_not)
{
    start("/keys", R"(<title>Keys</title><input id="f" aria-label="Note" autofocus>)");
    // Keys go to the focused element, so focus is set by script as well as by autofocus. The
    // closing 'ok' gives the script a plain result.
    evaluate("document.getElementById('f').focus(); 'ok'");
    act("press_key", {{"key", "Escape"}});
    EXPECT_TRUE(cards.empty());
    act("press_key", {{"key", "Enter"}}, false);
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards[0].title, "Press Enter? It can send what's in the field.");
    EXPECT_EQ(cards[0].detail, "");
}

TEST(AgentScreenshots, wide_pictures_reach_the_model_at_1280_pixels)
{
    for (const auto& [width, expected] : std::vector<std::pair<int, int>> {{2560, 1280}, {1000, 1000}}) {
        GdkPixbuf* picture = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, width, 400);
        // Half transparent on purpose: a JPEG has no alpha, so the conversion has to cope with a
        // picture that does.
        gdk_pixbuf_fill(picture, 0x3366ff80);
        gchar* png = nullptr;
        gsize size = 0;
        ASSERT_TRUE(gdk_pixbuf_save_to_buffer(picture, &png, &size, "png", nullptr, nullptr));
        gchar* encoded = g_base64_encode(reinterpret_cast<guchar*>(png), size);
        auto shrunk = gtk::shrinkScreenshot(encoded, 1280);
        // The inputs are freed before the ASSERT below, which would otherwise leave the test
        // without releasing them.
        g_free(encoded);
        g_free(png);
        g_object_unref(picture);
        ASSERT_TRUE(shrunk);
        EXPECT_EQ(shrunk->width, expected);
        gsize jpegSize = 0;
        guchar* jpeg = g_base64_decode(shrunk->jpegBase64.c_str(), &jpegSize);
        // Makes sure that the two bytes read next exist.
        ASSERT_GT(jpegSize, 3u);
        EXPECT_EQ(jpeg[0], 0xff);
        EXPECT_EQ(jpeg[1], 0xd8) << "a JPEG";
        GdkPixbufLoader* loader = gdk_pixbuf_loader_new();
        gdk_pixbuf_loader_write(loader, jpeg, jpegSize, nullptr);
        gdk_pixbuf_loader_close(loader, nullptr);
        // The loader owns this picture, so it isn't released on its own and must be read before
        // the loader goes.
        GdkPixbuf* back = gdk_pixbuf_loader_get_pixbuf(loader);
        // The height shrinks in step: 400 * 1280 / 2560 is 200, and the picture of 1000 keeps its
        // 400.
        EXPECT_EQ(gdk_pixbuf_get_height(back), 400 * expected / width);
        g_object_unref(loader);
        g_free(jpeg);
    }
    EXPECT_FALSE(gtk::shrinkScreenshot("not base64 of a picture", 1280));
}
