/*
 * Tests what the welcome import offers, how it words a result, and what a bookmarks file does to
 * the store. Sources are found by looking for files under a given home folder, so the tests build
 * small homes in temporary folders and compare the lists as text. Results are compared whole,
 * message included, so a change of wording shows up here. No window is needed.
 */
#include "../../library/LibraryTestSupport.h"
#include "TempDir.h"

#include "library/ArcSidebar.h"
#include "library/Bookmarks.h"
#include "settings/welcome/WelcomeImport.h"

#include <gtest/gtest.h>

#include <fstream>

namespace vimek::test {
namespace {

// Makes the missing parent folders first, so a test can name a deep profile path at once. Binary
// mode writes the bytes as given, which the badly encoded file below depends on.
void writeFile(const std::filesystem::path& path, const std::string& text)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Puts each source on one line, such as "Arc (off): Not on this computer", so that one comparison
// covers title, state, subtitle and order.
std::vector<std::string> titles(const std::vector<WelcomeSource>& sources)
{
    std::vector<std::string> out;
    for (const auto& s : sources)
        out.push_back(s.title + (s.enabled ? "" : " (off)") + ": " + s.subtitle);
    return out;
}

TEST(WelcomeSources, lists_arc_the_browsers_found_and_a_bookmarks_file)
{
    TempDir root;
    EXPECT_EQ(titles(welcomeSources(root.path())),
        (std::vector<std::string>{"Arc (off): Not on this computer",
            "A bookmarks file: Exported as HTML by Firefox, Chromium or another browser"}));

    // A guest profile's bookmarks are not the user's: such a browser is not listed.
    writeFile(root / ".config/chromium/Guest Profile/Bookmarks", "{}");
    writeFile(root / ".config/google-chrome/Profile 1/Bookmarks", "{}");
    // An empty file is enough here: the source is listed without its bookmarks being readable.
    writeFile(root / ".mozilla/firefox/abc.default/places.sqlite", "");
    writeFile(root / arcSidebarPath, "{}");
    auto found = titles(welcomeSources(root.path()));
    // The range taken below drops the first and last entries, so a list too short must stop the
    // test here.
    ASSERT_GE(found.size(), 3u);
    EXPECT_EQ(found.front(), "Arc: Spaces, pins and open tabs");
    EXPECT_EQ(found.back(), "A bookmarks file: Exported as HTML by Firefox, Chromium or another browser");
    std::vector<std::string> browsers(found.begin() + 1, found.end() - 1);
    EXPECT_EQ(browsers, (std::vector<std::string>{"Google Chrome: Bookmarks from every profile",
                            "Firefox: Bookmarks from every profile"}));
}

TEST(WelcomeSources, the_status_line_says_brought_over_only_when_something_arrived)
{
    WelcomeSource arc{WelcomeSource::Kind::Arc, "Arc", "", true};
    // On success the long message with its counts gives way to a short line; in the other cases
    // the message is shown as it is.
    EXPECT_EQ(importStatus(arc, {true, "Brought over 1 space, 2 pins and 0 tabs from Arc."}),
        (ImportStatus{"Arc brought over", true}));
    // Nothing new is no failure; a refusal is.
    EXPECT_EQ(importStatus(arc, {false, "Everything from Arc is already here.", true}),
        (ImportStatus{"Everything from Arc is already here.", true}));
    EXPECT_EQ(importStatus(arc, {false, "Arc isn't installed for this user, so there's nothing to bring over."}),
        (ImportStatus{"Arc isn't installed for this user, so there's nothing to bring over.", false}));
}

TEST(WelcomeSources, a_bookmarks_file_adds_a_folder_and_a_bad_one_changes_nothing)
{
    TempDir dir;
    AlertLog log;
    Bookmarks store(dir / "bookmarks.json", &log.alerts);
    // The store loads in the background, so the test waits for it before adding anything.
    waitForLoad(store);
    store.add("https://kept.example/", "Kept");

    writeFile(dir / "notes.html", "<html><body>No links</body></html>");
    // The byte E9 is é in Latin-1 but not valid UTF-8 before a "<", so the file is refused
    // although its link is well formed.
    writeFile(dir / "latin1.html", "<DL><DT><A HREF=\"https://b.example/\">Caf\xe9</A></DL>");
    writeFile(dir / "Exported.html", "<DL><DT><A HREF=\"https://a.example/\">A</A><DT><A HREF=\"https://c.example/\">C</A></DL>");
    struct Case {
        const char* file;
        ImportOutcome outcome;
    };
    const Case cases[] = {
        {"notes.html", {false, "No bookmarks were found in “notes.html”."}},
        {"latin1.html", {false, "“latin1.html” isn't a bookmarks file."}},
        {"Exported.html", {true, "Brought over 2 bookmarks from “Exported.html”."}},
    };
    // The two refused files come first and the good one last, so the count at the end would show
    // anything they had left behind.
    for (const auto& c : cases)
        EXPECT_EQ(importBookmarksFile(store, dir / c.file), c.outcome) << c.file;
    auto missing = importBookmarksFile(store, dir / "gone.html");
    EXPECT_FALSE(missing.broughtOver);
    EXPECT_NE(missing.message.find("“gone.html” couldn't be read"), std::string::npos);

    // The kept bookmark and one new folder make two: the file's two links go inside the folder,
    // which takes its name from the file without the extension.
    ASSERT_EQ(store.items().size(), 2u);
    EXPECT_EQ(store.items()[1].title, "Exported");
}

} // namespace
} // namespace vimek::test
