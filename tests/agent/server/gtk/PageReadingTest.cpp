// The agent's page scripts in a real web view: pages from a loopback server, read and
// snapshotted through the executor as an outside agent would.

#include "ToolExecutorOnPages.h"
#include "model/Browser.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <chrono>

using namespace vimek;
using namespace vimek::test;

namespace {

// Seven paragraphs carry the word secret, each hidden by another means, so one search for that
// word covers them all. The NEAR-LEFT box is their counterpart: 100px wide and starting at -50px,
// it still shows half its width, so its text has to stay. The four empty divs would leave a run of
// blank lines if each one added its own break.
const char* readingFixture = R"HTML(<!doctype html><title>Reading</title>
<body>
<h1>News</h1>
<p>Hello <a href="/world">world</a></p>
<p aria-hidden="true">ARIA-HIDDEN secret</p>
<p style="opacity:0">TRANSPARENT secret</p>
<p style="font-size:2px">TINY secret</p>
<p style="position:absolute;clip:rect(0,0,0,0)">CLIPPED secret</p>
<p style="clip-path:inset(50%)">INSET secret</p>
<p style="position:absolute;left:-9999px">FAR-LEFT secret</p>
<div style="position:absolute;left:-50px;width:100px;top:400px">NEAR-LEFT visible</div>
<p style="display:none">NONE secret</p>
<img src="data:image/gif;base64,R0lGODlhAQABAAAAACw=" alt="Logo">
<pre>  line one
    line two</pre>
<div></div><div></div><div></div><div></div>
<ul><li>First</li><li>Second</li></ul>
</body>)HTML";

// The button's script copies the user field into the title, so a test can tell from the tab's
// title both that the typing arrived and that the click ran.
const char* formFixture = R"HTML(<!doctype html><title>Form</title>
<body>
<h2>Sign in</h2>
<form id="f" action="/done">
<input name="user" placeholder="User name">
<input type="password" name="pw" value="hunter2" aria-label="Password">
<input name="card_number" value="4111" aria-label="Card">
<input name="pinned" value="yes" aria-label="Pinned">
<div inert><input type="checkbox" aria-label="Inert box"></div>
<input type="checkbox" aria-label="Zero box" style="width:0;height:0;border:0;padding:0;margin:0">
<select aria-label="Country"><option>France</option><option>Germany</option></select>
<button type="button" id="go" onclick="document.title='clicked ' + document.querySelector('[name=user]').value">Go</button>
</form>
<a href="/elsewhere">Same site</a>
<a href="https://other.example/path?q=1">Other site</a>
</body>)HTML";

class AgentPageTools : public ToolExecutorOnPages {
protected:
    AgentPageTools()
    {
        server.serveHtml("/read", readingFixture);
        server.serveHtml("/form", formFixture);
        // The 3000px spacer pushes the second button below the first screen and leaves the first
        // button on it.
        server.serveHtml("/tall", "<!doctype html><title>Tall</title><button>Top</button>"
                                  "<div style=\"height:3000px\"></div><button>Bottom</button>");
    }

    // The executor answers through a callback, so the main loop has to run until the result is
    // there. Use this for actions that ask for no confirmation: nothing here answers a dialog, and
    // the wait would end in a timeout.
    json::Json call(const std::string& name, json::Json arguments = json::Json::object())
    {
        std::optional<json::Json> result;
        executor->call(name, arguments, ToolCaller::Untrusted, [&](json::Json r) { result = std::move(r); });
        EXPECT_TRUE(pumpMainLoopUntil([&] { return result.has_value(); })) << name;
        return result.value_or(json::Json::object());
    }
    // Looks at the first content entry alone, and gives empty text when that entry has no text
    // member.
    static std::string text(const json::Json& result) { return result["content"][0].value("text", ""); }
    // Puts the tab's view on screen the way the window shows its current tab: a view in no
    // window has no size, so block elements have no box and everything is below the fold.
    void show(const std::string& tab)
    {
        // The parsed id is dereferenced without a check, so tab has to be an id that open
        // returned.
        auto* page = static_cast<WebKitPage*>(window->tab(*Uuid::parse(tab))->page());
        // A failed assertion in a helper leaves the helper and not the test, which goes on with a
        // view that is not shown.
        ASSERT_TRUE(showView(page->widget()));
        // Let the page lay itself out at its new size.
        auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
        // The condition looks at the clock and not at the page, so this waits a fixed 300 ms. The
        // main loop has to run meanwhile, or no layout would take place.
        pumpMainLoopUntil([&] { return std::chrono::steady_clock::now() > until; });
    }
    // Answers the confirmation a consequential action asks for.
    json::Json callAllowing(const std::string& name, json::Json arguments)
    {
        std::optional<json::Json> result;
        executor->call(name, arguments, ToolCaller::Untrusted, [&](json::Json r) { result = std::move(r); });
        // Either a question or a result ends this first wait, so an action that is answered
        // without a question works here as well.
        EXPECT_TRUE(pumpMainLoopUntil([&] { return prompts.pending() > 0 || result.has_value(); }));
        if (prompts.pending() > 0)
            prompts.answer(1);
        EXPECT_TRUE(pumpMainLoopUntil([&] { return result.has_value(); })) << name;
        return result.value_or(json::Json::object());
    }
    // The tool's text is itself JSON and holds the id of the new tab. The tab starts in the
    // background, in no window, until a test calls show.
    std::string open(const std::string& path)
    {
        auto opened = call("open_tab", {{"url", server.url(path)}});
        EXPECT_FALSE(opened.value("isError", false)) << text(opened);
        return json::Json::parse(text(opened))["tab_id"];
    }

};

} // namespace

TEST_F(AgentPageTools, read_page_gives_visible_text_as_markdown_without_hidden_text)
{
    std::string tab = open("/read");
    std::string page = text(call("read_page", {{"tab_id", tab}}));
    // rfind with position 0 looks at the very start and nowhere else, so a result of 0 means the
    // text begins with this. The expected start also shows the relative link /world turned into a
    // full address.
    EXPECT_EQ(page.rfind("# Reading\n" + server.url("/read") + "\n\n# News\n\nHello [world](" + server.url("/world") + ")", 0), 0u)
        << page;
    EXPECT_EQ(page.find("secret"), std::string::npos) << page;
    EXPECT_NE(page.find("NEAR-LEFT visible"), std::string::npos) << page;
    // The search stops after the alternative text, so what follows the bracket is left open.
    EXPECT_NE(page.find("![Logo]"), std::string::npos) << page;
    // Indentation inside pre carries meaning, so the two and four leading spaces must survive,
    // while a browser would fold them in ordinary text.
    EXPECT_NE(page.find("```\n  line one\n    line two\n```"), std::string::npos) << page;
    EXPECT_NE(page.find("\n- First\n- Second"), std::string::npos) << page;
    EXPECT_EQ(page.find("\n\n\n"), std::string::npos) << page;

    // The limit counts the page's content and not the title and address above it: six characters
    // are exactly "# News".
    std::string cut = text(call("read_page", {{"tab_id", tab}, {"max_chars", 6}}));
    EXPECT_EQ(cut, "# Reading\n" + server.url("/read") + "\n\n# News");
}

TEST_F(AgentPageTools, snapshot_lists_what_a_person_can_use_and_keeps_secrets)
{
    std::string tab = open("/form");
    show(tab);
    auto items = json::Json::parse(text(call("snapshot", {{"tab_id", tab}})));
    std::map<std::string, json::Json> byLabel;
    // The labels in this form all differ, so no item overwrites another in the map.
    for (const auto& item : items)
        byLabel[item["label"]] = item;
    EXPECT_EQ(items[0]["ref"], "e1");
    EXPECT_EQ(byLabel["User name"]["role"], "textbox");
    EXPECT_EQ(byLabel["Password"]["secret"], true);
    // The word filled says that the field holds something without giving its value away. The card
    // field below is marked secret too, but it gets no value at all.
    EXPECT_EQ(byLabel["Password"]["value"], "filled");
    EXPECT_EQ(byLabel["Card"]["secret"], true);
    EXPECT_FALSE(byLabel["Card"].contains("value"));
    // The name merely begins with pin, which must not be enough to make the field a secret, so its
    // value is listed.
    EXPECT_FALSE(byLabel["Pinned"].contains("secret"));
    EXPECT_EQ(byLabel["Pinned"]["value"], "yes");
    // Neither box can be used by a person: one sits in an inert part of the page and the other has
    // no size.
    EXPECT_FALSE(byLabel.count("Inert box"));
    EXPECT_FALSE(byLabel.count("Zero box"));
    EXPECT_EQ(byLabel["Country"]["options"], (json::Json {"France", "Germany"}));
    EXPECT_EQ(byLabel["Same site"]["href"], server.url("/elsewhere"));

    std::string outline = text(call("snapshot", {{"tab_id", tab}, {"format", "outline"}}));
    // The expected start ends before the page's height, since that depends on the layout.
    EXPECT_EQ(outline.rfind("Page: Form\nURL: " + server.url("/form") + "\nScrolled 0 of ", 0), 0u) << outline;
    EXPECT_NE(outline.find("\n## Sign in\n"), std::string::npos) << outline;
    EXPECT_NE(outline.find("password \"Password\" value=\"filled\" (password: leave to the user)"), std::string::npos)
        << outline;
    EXPECT_NE(outline.find("\"Same site\" -> /elsewhere"), std::string::npos) << outline;
    EXPECT_NE(outline.find("\"Other site\" -> other.example/path"), std::string::npos) << outline;

    // The query ignores case, so SITE finds both Same site and Other site. The filtered list is
    // numbered from e1 as well, which means a reference has to be read together with the snapshot
    // it came from.
    auto filtered = json::Json::parse(text(call("snapshot", {{"tab_id", tab}, {"query", "SITE"}})));
    ASSERT_EQ(filtered.size(), 2u);
    EXPECT_EQ(filtered[0]["ref"], "e1");
    EXPECT_EQ(filtered[0]["label"], "Same site");
}

TEST_F(AgentPageTools, references_stay_stable_across_a_snapshot_and_an_action)
{
    std::string tab = open("/form");
    show(tab);
    auto items = json::Json::parse(text(call("snapshot", {{"tab_id", tab}})));
    std::string user, go;
    // The references are picked by label, so the test does not rest on the order of the controls
    // in the form.
    for (const auto& item : items) {
        if (item["label"] == "User name")
            user = item["ref"];
        if (item["label"] == "Go")
            go = item["ref"];
    }
    ASSERT_FALSE(user.empty());
    ASSERT_FALSE(go.empty());
    // Quotes and the line separator U+2028 could end a string early if the text were pasted
    // unescaped into a script, so a normal answer shows that the text was passed on properly.
    auto typed = call("type", {{"tab_id", tab}, {"ref", user}, {"text", "ada \"quoted\" \u2028"}});
    EXPECT_EQ(text(typed), "Typed into User name");
    // The default is true, so an answer that leaves isError out fails as well: the tool has to say
    // false outright.
    EXPECT_FALSE(typed.value("isError", true));
    // The reference made before typing still names the same button.
    // The form holds a password field, so the click is confirmed first.
    auto clicked = callAllowing("click", {{"tab_id", tab}, {"ref", go}});
    // A single question so far means that the typing before the click asked for none.
    EXPECT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(text(clicked), "Clicked Go");
    // The title is set by the page's own script and can reach the tab later than the tool's
    // answer, so it is waited for. Finding ada in it shows that the field was filled before the
    // click.
    ASSERT_TRUE(pumpMainLoopUntil([&] { return window->tab(*Uuid::parse(tab))->record().title.rfind("clicked ada", 0) == 0; }));

    auto again = json::Json::parse(text(call("snapshot", {{"tab_id", tab}})));
    EXPECT_EQ(again[0]["ref"], "e1");
    EXPECT_EQ(again.size(), items.size());

    // Refusals are ordinary answers; only a script that could not run is an error.
    auto password = call("type", {{"tab_id", tab}, {"selector", "[name=pw]"}, {"text", "x"}});
    EXPECT_EQ(text(password), "Agents cannot type into password fields. Use ask_user.");
    EXPECT_FALSE(password.value("isError", true));
    auto missing = callAllowing("click", {{"tab_id", tab}, {"selector", "#nothing-here"}});
    EXPECT_EQ(text(missing), "No element found. Call snapshot for refs.");
    EXPECT_FALSE(missing.value("isError", true));
    // This selector cannot be parsed, so the lookup itself fails, while #nothing-here is valid and
    // just finds nothing. That is the line between an error and an ordinary answer.
    auto invalid = callAllowing("click", {{"tab_id", tab}, {"selector", "a[["}});
    EXPECT_TRUE(invalid.value("isError", false));
    EXPECT_EQ(text(invalid), "That selector isn't valid CSS. Call snapshot and use a ref instead.");
}

TEST_F(AgentPageTools, a_background_tab_is_captured_in_a_staged_window)
{
    std::string tab = open("/form");
    Page* page = window->tab(*Uuid::parse(tab))->page();
    // The tab was opened and never shown, which is the state that this test is about.
    ASSERT_FALSE(page->isInWindow());
    auto shot = call("screenshot", {{"tab_id", tab}});
    ASSERT_EQ(shot["content"][0]["type"], "image") << shot.dump();
    std::string data = shot["content"][0]["data"];
    EXPECT_EQ(data.rfind("iVBORw0KGgo", 0), 0u);
    // Having been staged for the capture must not leave the tab counted as one that is in a
    // window.
    EXPECT_FALSE(page->isInWindow());
}

TEST_F(AgentPageTools, a_background_tab_is_laid_out_at_a_window_size_for_its_scripts)
{
    std::string tab = open("/tall");
    Page* page = window->tab(*Uuid::parse(tab))->page();
    ASSERT_FALSE(page->isInWindow());
    auto items = json::Json::parse(text(call("snapshot", {{"tab_id", tab}})));
    // Exactly the two buttons are expected. The assertion also keeps the indexing below within the
    // list.
    ASSERT_EQ(items.size(), 2u) << items.dump();
    // Only what really lies below the first screen is marked so.
    EXPECT_EQ(items[0]["label"], "Top");
    EXPECT_FALSE(items[0].contains("below")) << items.dump();
    EXPECT_EQ(items[1]["label"], "Bottom");
    // The default is false, so this fails when the mark is missing, which is how a control on the
    // first screen is reported.
    EXPECT_TRUE(items[1].value("below", false)) << items.dump();
    // Visible text of a background tab is read, not dropped for having no box.
    EXPECT_NE(text(call("read_page", {{"tab_id", tab}})).find("Top"), std::string::npos);
    // The page leaves its stage once the tool is done.
    EXPECT_TRUE(pumpMainLoopUntil([&] { return !isPageStaged(*page); }));
    EXPECT_FALSE(page->isInWindow());
}

TEST_F(AgentPageTools, overlapping_stages_share_one_window_and_a_window_that_adopts_the_view_keeps_it)
{
    std::string tab = open("/form");
    auto* page = static_cast<WebKitPage*>(window->tab(*Uuid::parse(tab))->page());
    std::function<void()> first, second;
    // The callback receives a release function, and calling it gives up that user's hold on the
    // stage.
    stagePageOffscreen(*page, [&](std::function<void()> release) { first = std::move(release); });
    stagePageOffscreen(*page, [&](std::function<void()> release) { second = std::move(release); });
    // No main loop runs between the two calls and this line, so both callbacks must have been
    // called before stagePageOffscreen returned.
    ASSERT_TRUE(first && second);
    GtkWidget* stageWindow = GTK_WIDGET(gtk_widget_get_root(page->widget()));
    ASSERT_TRUE(stageWindow);
    // Released twice on purpose: a plain count of users would go from 2 to 0 here and close the
    // stage while the second user still needs it.
    first();
    first();
    EXPECT_TRUE(isPageStaged(*page)) << "a second give-up of one user must not close the stage";
    EXPECT_EQ(GTK_WIDGET(gtk_widget_get_root(page->widget())), stageWindow);

    // The user selects the tab meanwhile: the browser window takes the view from the stage.
    shown = gtk_window_new();
    GtkWidget* host = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    gtk_window_set_child(GTK_WINDOW(shown), host);
    GtkWidget* view = page->widget();
    // Removing the view from its box drops the box's reference, which could be the last one. The
    // extra reference keeps the view alive between its two parents and is given back once the new
    // box holds it.
    g_object_ref(view);
    // A widget has to be without a parent before it can be appended elsewhere, so the removal
    // comes first. The cast relies on the stage holding the view in a box.
    gtk_box_remove(GTK_BOX(gtk_widget_get_parent(view)), view);
    gtk_box_append(GTK_BOX(host), view);
    g_object_unref(view);
    EXPECT_FALSE(isPageStaged(*page));

    // The last user lets go after the view has moved on. Closing the stage must not take the view
    // away from its new parent.
    second();
    EXPECT_EQ(gtk_widget_get_parent(view), host);
    // A later stage of a tab that is in a window changes nothing.
    bool empty = false;
    // The callback is still called, but with an empty function, since there is no stage to give
    // up. Code that uses the release has to allow for that.
    stagePageOffscreen(*page, [&](std::function<void()> release) { empty = !release; });
    EXPECT_TRUE(empty);
}

TEST_F(AgentPageTools, choosing_scrolling_waiting_and_keys_work_in_a_real_page)
{
    std::string tab = open("/form");
    show(tab);
    struct Case {
        const char* what;
        json::Json arguments;
        std::string answer;
        bool isError;
    };
    // The rows run in order on one page, so a choice stays for the next row: Germany is selected
    // when "Fra" picks France. The refused rows expect isError false, as a wrong option or field
    // is an ordinary answer.
    const std::vector<Case> cases = {
        {"an option by its exact text, in any case", {{"selector", "select"}, {"option", "germany"}},
            "Chose Germany", false},
        {"an option whose text contains the words", {{"selector", "select"}, {"option", "Fra"}}, "Chose France",
            false},
        {"an option that isn't there", {{"selector", "select"}, {"option", "Spain"}},
            "No option like that. Options: France | Germany", false},
        {"a field that isn't a dropdown", {{"selector", "[name=user]"}, {"option", "x"}},
            "That isn't a dropdown (select). Click it and pick the option instead.", false},
    };
    for (const auto& c : cases) {
        // The rows are const and the tab's id is known at run time, so the id is added to a copy.
        json::Json arguments = c.arguments;
        arguments["tab_id"] = tab;
        auto result = call("select_option", arguments);
        EXPECT_EQ(text(result), c.answer) << c.what;
        EXPECT_EQ(result.value("isError", false), c.isError) << c.what;
    }

    EXPECT_EQ(text(call("wait_for", {{"tab_id", tab}, {"text", "Same site"}})), "Found.");
    EXPECT_EQ(text(call("wait_for", {{"tab_id", tab}, {"selector", "#go"}})), "Found.");
    // With a timeout of 0 the tool gives up without a real wait, which keeps the test quick.
    // Running out of time counts as an error, unlike the refusals above.
    auto timedOut = call("wait_for", {{"tab_id", tab}, {"text", "Never on this page"}, {"timeout_ms", 0}});
    EXPECT_EQ(text(timedOut), "Timed out.");
    EXPECT_TRUE(timedOut.value("isError", false));

    // A key the page script fires on the focused field; Escape submits nothing, so no
    // confirmation is needed and the page stays.
    call("type", {{"tab_id", tab}, {"selector", "[name=user]"}, {"text", "ada"}});
    auto pressed = call("press_key", {{"tab_id", tab}, {"key", "Escape"}});
    EXPECT_EQ(text(pressed), "Pressed Escape");
    EXPECT_FALSE(pressed.value("isError", true));

    // A background tab: the script runs in a staged window of its own size.
    std::string tall = open("/tall");
    std::string down = text(call("scroll", {{"tab_id", tall}, {"screens", 1}}));
    EXPECT_EQ(down.rfind("At ", 0), 0u) << down;
    // The exact position depends on the height of the staged window, so the test asks just that
    // one screen down has moved the page away from 0.
    EXPECT_NE(down.rfind("At 0 of", 0), 0u) << down;
    // This snapshot is what gives e1 a meaning for the scroll that follows.
    auto items = json::Json::parse(text(call("snapshot", {{"tab_id", tall}})));
    ASSERT_EQ(items.size(), 2u) << items.dump();
    EXPECT_EQ(text(call("scroll", {{"tab_id", tall}, {"ref", "e1"}})), "Scrolled to e1");
    // A reference that is not stored scrolls by screens instead.
    EXPECT_EQ(text(call("scroll", {{"tab_id", tall}, {"ref", "e99"}, {"screens", -0.5}})).rfind("At ", 0), 0u);
}

TEST_F(AgentPageTools, a_big_page_is_read_whole_or_cut_and_a_value_too_large_is_an_error_that_says_so)
{
    // About 1.5 MB of visible text, more than any single answer the engine used to bring back.
    std::string paragraphs;
    // A paragraph takes 120 to 124 bytes with its tags and line break, so the loop ends after
    // 12187 of them.
    for (int i = 0; paragraphs.size() < 1'500'000; ++i)
        paragraphs += "<p>Paragraph " + std::to_string(i) + " " + std::string(100, 'w') + "</p>\n";
    server.serveHtml("/big", "<!doctype html><title>Big</title><body>" + paragraphs + "<p>THE END</p></body>");
    std::string tab = open("/big");
    std::string header = "# Big\n" + server.url("/big") + "\n\n";

    auto first = call("read_page", {{"tab_id", tab}});
    EXPECT_FALSE(first.value("isError", true));
    EXPECT_EQ(text(first).rfind(header + "Paragraph 0 www", 0), 0u) << text(first).substr(0, 200);
    // The default of 40000 characters, all of them ASCII here.
    EXPECT_EQ(text(first).size(), header.size() + 40000);

    auto whole = call("read_page", {{"tab_id", tab}, {"max_chars", 2'000'000}});
    EXPECT_FALSE(whole.value("isError", true));
    // Tags and line breaks take 8 bytes of each paragraph, about 97,500 in all. That leaves some
    // 1,402,600 characters of text, so the bound is close: losing even a few hundred paragraphs
    // would fail here.
    EXPECT_GT(text(whole).size(), 1'400'000u);
    // These words come after the last paragraph, so finding them at the end shows that the tail
    // was not cut off. The failure message prints 200 characters instead of the whole page.
    EXPECT_TRUE(text(whole).ends_with("THE END")) << text(whole).substr(0, 200);

    settings.set("agentJavaScript", true);
    struct Case {
        const char* script;
        std::string answer; // the text, or how it starts
        bool isError;
    };
    // Plain values, nodes and functions come back as text and an object as JSON with sorted names,
    // which puts list before n. The text made of 5e6 letters is refused with its size, which
    // begins with 50000 whatever few bytes are added around it. A script that throws has failed,
    // while one that cannot be parsed did not run.
    const Case cases[] = {
        {"return document.body", "HTMLBodyElement <body>", false},
        {"return function named() {}", "function named", false},
        {"return [1, NaN]", "1,NaN", false},
        {"return {n: 1, list: [true, null, 'a']}", "{\n  \"result\": {\n    \"list\": [\n      true,", false},
        {"return 'z'.repeat(5e6)",
            "The page's answer is too large to send: 50000", true},
        {"return undefined", "undefined", false},
        {"throw new TypeError('no mugs here')", "The script failed: TypeError: no mugs here", true},
        {"await null; throw 'later'", "The script failed: later", true},
        {"return document.querySelector('#none').id", "The script failed: TypeError:", true},
        {"return {", "The script did not run", true},
    };
    for (const auto& c : cases) {
        auto result = call("evaluate", {{"tab_id", tab}, {"script", c.script}});
        EXPECT_EQ(text(result).rfind(c.answer, 0), 0u) << c.script << ": " << text(result).substr(0, 200);
        // The default is the opposite of what the row expects, so an answer without isError fails
        // in both directions.
        EXPECT_EQ(result.value("isError", !c.isError), c.isError) << c.script;
    }
    // Over a megabyte, under the limit: the value comes back whole.
    auto big = call("evaluate", {{"tab_id", tab}, {"script", "return 'y'.repeat(2e6)"}});
    // Parsing takes off the quotes and the object around the value, so exactly the letters are
    // counted. Two million pass here and five million are refused above, so the limit lies between
    // the two.
    EXPECT_EQ(json::Json::parse(text(big))["result"].get<std::string>().size(), 2'000'000u);
}
