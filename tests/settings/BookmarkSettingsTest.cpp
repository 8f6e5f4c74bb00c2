#include "../library/LibraryTestSupport.h"
#include "FakePromptPresenter.h"
#include "TempDir.h"

#include "library/Bookmarks.h"
#include "platform/ManualTimeSource.h"
#include "platform/Settings.h"
#include "settings/BookmarkSettings.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace vimek;

namespace {

void writeFile(const std::filesystem::path& path, const std::string& text)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

const ImportableBrowser& chrome()
{
    for (auto& browser : importableBrowsers())
        if (browser.name == "Google Chrome")
            return browser;
    throw std::runtime_error("no Chrome");
}

std::string chromeFile(const std::vector<std::pair<std::string, std::string>>& links)
{
    nlohmann::json children = nlohmann::json::array();
    for (const auto& [url, title] : links)
        children.push_back({{"type", "url"}, {"url", url}, {"name", title}});
    return nlohmann::json{{"roots", {{"bookmark_bar", {{"children", children}}}}}}.dump();
}

class BookmarkSettingsPage : public ::testing::Test {
protected:
    BookmarkSettingsPage()
        : time(systemNow())
        , settings(dir / "settings.json", time)
        , store(dir / "bookmarks.json", &log.alerts)
        , page(store, settings, prompts)
    {
        test::waitForLoad(store);
    }

    std::vector<std::string> topTitles() const
    {
        std::vector<std::string> out;
        for (const auto& node : store.items())
            out.push_back(node.title);
        return out;
    }

    // A: { B: { C: {} } }, D: {}, and a link L at the top.
    void buildNested()
    {
        store.addFolder("A");
        a = store.items().back().id;
        store.addFolder("B", a);
        b = findBookmark(store.items(), a)->children->back().id;
        store.addFolder("C", b);
        c = findBookmark(store.items(), b)->children->back().id;
        store.addFolder("D");
        d = store.items().back().id;
        store.add("https://l.test/", "L");
        l = store.items().back().id;
    }

    test::TempDir dir;
    ManualTimeSource time;
    Settings settings;
    test::AlertLog log;
    Bookmarks store;
    test::FakePromptPresenter prompts;
    BookmarkSettings page;
    Uuid a, b, c, d, l;
};

std::vector<std::string> targetTitles(const std::vector<MoveTarget>& targets)
{
    std::vector<std::string> out;
    for (const auto& t : targets)
        out.push_back(t.title);
    return out;
}

} // namespace

TEST_F(BookmarkSettingsPage, the_move_menu_leaves_out_the_node_and_the_folders_inside_it)
{
    buildNested();
    using Titles = std::vector<std::string>;
    EXPECT_EQ(targetTitles(page.moveTargets(a)), (Titles{"Bookmarks Bar", "D"}));
    EXPECT_EQ(targetTitles(page.moveTargets(b)), (Titles{"Bookmarks Bar", "A", "D"}));
    EXPECT_EQ(targetTitles(page.moveTargets(l)), (Titles{"Bookmarks Bar", "A", "B", "C", "D"}));
    EXPECT_FALSE(page.moveTargets(l)[0].folder.has_value());

    // Every offered target works and keeps the whole tree.
    for (const auto& target : page.moveTargets(a))
        if (target.folder) {
            page.move(a, target.folder);
            ASSERT_NE(findBookmark(store.items(), c), nullptr);
        }
    EXPECT_EQ(topTitles(), (Titles{"D", "L"}));
    EXPECT_EQ(findBookmark(store.items(), d)->children->front().title, "A");
}

TEST_F(BookmarkSettingsPage, rows_indent_by_depth_and_the_title_counts_links_only)
{
    EXPECT_EQ(page.treeTitle(), "All bookmarks (0)");
    buildNested();
    EXPECT_EQ(page.treeTitle(), "All bookmarks (1)");
    store.add("https://deep.example.com/x", "Deep", c);
    auto rows = page.treeRows();
    std::vector<std::pair<std::string, int>> seen;
    for (const auto& row : rows)
        seen.emplace_back(row.title, row.indent());
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, int>>{{"A", 0}, {"B", 18}, {"C", 36}, {"Deep", 54}, {"D", 0}, {"L", 0}}));
    EXPECT_EQ(rows[3].host, "deep.example.com");
    // Past a few levels the indentation stops growing, however deep the tree.
    const std::vector<std::pair<int, int>> indents{{8, 144}, {9, 144}, {100, 144}, {3000, 144}};
    for (const auto& [depth, indent] : indents)
        EXPECT_EQ((BookmarkTreeRow{.depth = depth}).indent(), indent) << depth;
    EXPECT_TRUE(rows[0].folder);
    EXPECT_EQ(page.treeTitle(), "All bookmarks (2)");

    EXPECT_FALSE(page.addFolder(""));
    EXPECT_TRUE(page.addFolder("  "));
    EXPECT_EQ(topTitles().back(), "  ");
    page.rename(l, "Renamed");
    EXPECT_EQ(findBookmark(store.items(), l)->title, "Renamed");
}

TEST_F(BookmarkSettingsPage, trash_asks_first_only_for_a_folder_that_holds_something)
{
    buildNested();
    store.add("https://one.test/", "One", c);
    page.remove(l);
    page.remove(d);
    EXPECT_EQ(prompts.pending(), 0u);
    EXPECT_EQ(findBookmark(store.items(), l), nullptr);
    EXPECT_EQ(findBookmark(store.items(), d), nullptr);

    page.remove(a);
    ASSERT_EQ(prompts.pending(), 1u);
    EXPECT_EQ(prompts.asked.back().promptContent.title, "Delete \u201CA\u201D?");
    EXPECT_EQ(prompts.asked.back().promptContent.message, "1 bookmark in it is deleted with it. This can't be undone.");
    EXPECT_TRUE(prompts.asked.back().promptContent.destructive);
    prompts.answer(1);
    EXPECT_NE(findBookmark(store.items(), a), nullptr) << "Cancel keeps the folder";

    page.remove(a);
    prompts.answer(0);
    EXPECT_TRUE(store.items().empty());
}

TEST_F(BookmarkSettingsPage, an_import_that_read_no_link_changes_nothing_and_says_so)
{
    store.add("https://keep.test/", "Keep");
    auto before = store.items();

    writeFile(dir / "empty.html", "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<DL><p>\n<DT><H3>Nothing</H3>\n<DL><p></DL><p>\n</DL>");
    page.importHTMLFile(dir / "empty.html");
    EXPECT_EQ(store.items(), before);
    EXPECT_EQ(page.note(), "No bookmarks found in \u201C" "empty.html\u201D. Nothing was changed.");

    writeFile(dir / "Saved.html", "<DL><p><DT><A HREF=\"https://one.test/\">One</A></DL>");
    page.importHTMLFile(dir / "Saved.html");
    EXPECT_EQ(page.note(), "Imported 1 bookmarks.");
    EXPECT_EQ(topTitles(), (std::vector<std::string>{"Keep", "Saved"}));
    EXPECT_FALSE(page.noteIsError());

    // Links left out on purpose are counted, as the other importers count them.
    writeFile(dir / "Mixed.html", "<DL><p><DT><A HREF=\"HTTPS://two.test/\">Two</A>"
                                  "<DT><A HREF=\"ftp://files.test/\">F</A><DT><A HREF=\"file:///etc/hosts\">H</A></DL>");
    page.importHTMLFile(dir / "Mixed.html");
    EXPECT_EQ(page.note(), "Imported 1 bookmarks. 2 bookmarks that aren't web addresses were left out.");

    page.importHTMLFile(dir / "missing.html");
    EXPECT_TRUE(page.noteIsError());
    EXPECT_EQ(topTitles().size(), 3u);

    // Another browser: a first import makes its folder; a later read of nothing keeps it.
    auto root = dir.path() / "home";
    auto file = root / ".config/google-chrome/Default/Bookmarks";
    writeFile(file, chromeFile({{"https://a.test/", "A"}, {"https://b.test/", "B"}}));
    ASSERT_EQ(BookmarkSettings::browsersWithBookmarks(root).size(), 1u);
    page.importFromBrowser(chrome(), root);
    EXPECT_EQ(page.note(), "Imported 2 bookmarks from Google Chrome.");
    auto withChrome = store.items();
    writeFile(file, chromeFile({}));
    page.importFromBrowser(chrome(), root);
    EXPECT_EQ(store.items(), withChrome);
    EXPECT_EQ(page.note(), "No bookmarks found in Google Chrome. Nothing was changed.");
    writeFile(file, "{damaged");
    page.importFromBrowser(chrome(), root);
    EXPECT_EQ(store.items(), withChrome);
    EXPECT_EQ(page.note(), "Couldn't read the bookmarks of Google Chrome. Couldn't read " + file.string()
            + ". The bookmarks file isn't valid JSON. Nothing was changed.");
    EXPECT_TRUE(page.noteIsError());
    writeFile(file, chromeFile({{"javascript:alert(1)", "Script"}}));
    page.importFromBrowser(chrome(), root);
    EXPECT_EQ(store.items(), withChrome);
    EXPECT_EQ(page.note(), "No bookmarks found in Google Chrome that can be imported. 1 bookmark that isn't a web "
                           "address was left out. Nothing was changed.");
    writeFile(file, chromeFile({{"https://a.test/", "A"}, {"file:///etc/passwd", "Local"}}));
    page.importFromBrowser(chrome(), root);
    EXPECT_EQ(page.note(), "Imported 1 bookmarks from Google Chrome. 1 bookmark that isn't a web address was left out.");
}

TEST_F(BookmarkSettingsPage, export_writes_the_file_or_says_why_not_and_the_switch_is_the_setting)
{
    store.add("https://one.test/", "One");
    page.exportHTML(dir / BookmarkSettings::exportFileName);
    EXPECT_EQ(page.note(), "Exported.");
    EXPECT_NE(test::fileText(dir / BookmarkSettings::exportFileName).find("https://one.test/"), std::string::npos);
    // A folder that is a file can hold nothing.
    writeFile(dir / "blocker", "");
    page.exportHTML(dir / "blocker" / "x.html");
    EXPECT_TRUE(page.noteIsError());
    EXPECT_TRUE(page.note().starts_with("Couldn't export: ")) << page.note();

    EXPECT_FALSE(page.bar());
    page.setBar(true);
    EXPECT_TRUE(settings.boolValue("showBookmarksBar", false));
    EXPECT_TRUE(page.bar());
}
