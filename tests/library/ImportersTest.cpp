/*
 * These tests check how bookmarks are imported from other browsers: finding each profile's file,
 * parsing Chromium's JSON, reading Firefox's SQLite database, and wording the note about what was
 * left out. Most tests build small profiles in a scratch folder and compare the links, their order
 * and the counts with exact values; the last two read prepared browser files. Before any test
 * runs, TMPDIR is pointed at a folder for this process, and importFolders() looks there for copies
 * the Firefox import failed to remove. Discovery depends on environment variables, so several
 * tests set XDG_CONFIG_HOME or VIMEK_TEST themselves.
 */
#include "LibraryTestSupport.h"
#include "TempDir.h"

#include "library/ChromeBookmarks.h"
#include "library/FirefoxBookmarks.h"
#include "library/OtherBrowsers.h"

#include <glib.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <fstream>

#include <unistd.h>

using namespace vimek;

namespace {

using Links = std::vector<ImportedBookmark>;

// Makes the parent folders first, so a test can name a whole profile path in one call. The stream
// is a temporary that closes at the end of its statement, so the text is on disk when the function
// returns.
void writeFile(const std::filesystem::path& path, const std::string& text)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Hands back a reference into the list rather than a copy. An unknown name throws, so a misspelt
// browser fails the test instead of passing as one without profiles.
const ImportableBrowser& browserNamed(const std::string& name)
{
    for (auto& browser : importableBrowsers())
        if (browser.name == name)
            return browser;
    throw std::runtime_error("no browser " + name);
}

// The import's private copies are looked for in a temporary folder of this process's own:
// tests running beside it make copies of their own in the shared one.
const std::filesystem::path& ownTemporaryFolder()
{
    // Never destroyed: the removal at exit still needs it.
    static const auto* folder = [] {
        auto* made = new std::filesystem::path(
            std::filesystem::temp_directory_path() / ("vimek-importers-" + std::to_string(getpid())));
        std::filesystem::create_directories(*made);
        // GLib works out its temporary folder once and remembers it, so this has to happen before
        // anything calls g_get_tmp_dir().
        g_setenv("TMPDIR", made->c_str(), TRUE);
        // The lambda captures nothing because atexit takes a plain function pointer; it gets the
        // path by calling the function again, which by then returns the finished static. The
        // error_code overload keeps a failed removal from throwing during exit.
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(ownTemporaryFolder(), ignored);
        });
        return made;
    }();
    return *folder;
}
// The value itself is not used: initialising it runs ownTemporaryFolder() before main, and so
// before the first test. importFolders() asks GLib for the folder and would not trigger the setup
// by itself.
const bool temporaryFolderSet = !ownTemporaryFolder().empty();

// Returns the names of import copies still present, so an empty result means that every import so
// far has cleaned up after itself.
std::vector<std::string> importFolders()
{
    std::vector<std::string> names;
    for (auto& entry : std::filesystem::directory_iterator(g_get_tmp_dir()))
        if (entry.path().filename().string().starts_with("vimek-import-"))
            names.push_back(entry.path().filename().string());
    return names;
}

// A small Firefox profile database of the tables the import reads, written by SQLite
// itself in the write-ahead-log mode Firefox uses.
struct PlacesFixture {
    // The connection stays open for the fixture's lifetime, standing in for a running browser.
    // Declare the fixture after its TempDir, so that it closes before the folder goes.
    sqlite3* db = nullptr;
    explicit PlacesFixture(const std::filesystem::path& file)
    {
        std::filesystem::create_directories(file.parent_path());
        sqlite3_open(file.c_str(), &db);
        // With automatic checkpoints off, SQLite does not move the rows from the log into the main
        // file while the connection is open. An import that copied only the main file would
        // therefore miss them.
        run("PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;"
            "CREATE TABLE moz_places (id INTEGER PRIMARY KEY, url LONGVARCHAR, title LONGVARCHAR);"
            "CREATE TABLE moz_bookmarks (id INTEGER PRIMARY KEY, type INTEGER, fk INTEGER, parent INTEGER,"
            " title LONGVARCHAR, dateAdded INTEGER);");
    }
    // Closing the last connection makes SQLite checkpoint the log and delete it, so a test of
    // reading from the log must import before this runs.
    ~PlacesFixture() { sqlite3_close(db); }
    // ASSERT_EQ needs a function returning void and can't be used in a constructor, which is why
    // the constructor goes through here too. A failure leaves only this function; the calling test
    // carries on, already marked as failed.
    void run(const std::string& sql) { ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql; }
};

} // namespace

TEST(ImportDiscovery, ProfilesAreReadInNameOrderWithoutTheGuestAndSystemProfiles)
{
    test::TempDir dir;
    std::filesystem::path root = dir.path();
    auto chrome = root / ".config/google-chrome";
    // "Profile 2" is written before "Default", so the expected order can't simply be the order of
    // creation.
    for (const char* profile : {"Profile 2", "Default", "Guest Profile", "System Profile"})
        writeFile(chrome / profile / "Bookmarks", "{}");
    writeFile(chrome / "Local State", "{}");
    // A profile folder without a Bookmarks file must add no path to the result.
    writeFile(chrome / "Empty Profile" / "Preferences", "{}");
    EXPECT_EQ(profileBookmarkFiles(browserNamed("Google Chrome"), root),
        (std::vector<std::filesystem::path>{chrome / "Default/Bookmarks", chrome / "Profile 2/Bookmarks"}));

    // Firefox's native profiles come before those of its Snap install.
    writeFile(root / "snap/firefox/common/.mozilla/firefox/snap.default/places.sqlite", "");
    writeFile(root / ".mozilla/firefox/abc.default-esr/places.sqlite", "");
    EXPECT_EQ(profileBookmarkFiles(browserNamed("Firefox"), root),
        (std::vector<std::filesystem::path>{root / ".mozilla/firefox/abc.default-esr/places.sqlite",
            root / "snap/firefox/common/.mozilla/firefox/snap.default/places.sqlite"}));
    // A browser with no folder under the root gives an empty list, not an error.
    EXPECT_TRUE(profileBookmarkFiles(browserNamed("Brave"), root).empty());
}

TEST(ImportDiscovery, TheDesktopsConfigurationFolderIsLookedInFirst)
{
    test::ScopedProfile profile; // XDG_CONFIG_HOME is its "config" folder
    auto configHome = profile.root() / "config";
    auto home = profile.root() / "home";
    writeFile(configHome / "chromium/Default/Bookmarks", "{}");
    writeFile(home / ".config/chromium/Profile 1/Bookmarks", "{}");
    writeFile(configHome / "mozilla/firefox/new.default/places.sqlite", "");
    EXPECT_EQ(profileBookmarkFiles(browserNamed("Chromium"), home),
        (std::vector<std::filesystem::path>{
            configHome / "chromium/Default/Bookmarks", home / ".config/chromium/Profile 1/Bookmarks"}));
    // Under the configuration folder Firefox's path is "mozilla/firefox", without the leading dot
    // it has directly under the home folder.
    EXPECT_EQ(profileBookmarkFiles(browserNamed("Firefox"), home),
        (std::vector<std::filesystem::path>{configHome / "mozilla/firefox/new.default/places.sqlite"}));

    // The configuration folder under the home folder is looked in once, however it is named.
    ::setenv("XDG_CONFIG_HOME", (home / "sub/../.config/").c_str(), 1);
    // The path goes through "sub", which this test never creates, and ends in a slash. It must
    // still be recognised as home/.config, or Profile 1 would be listed twice.
    EXPECT_EQ(profileBookmarkFiles(browserNamed("Chromium"), home),
        (std::vector<std::filesystem::path>{home / ".config/chromium/Profile 1/Bookmarks"}));
    // A relative path is no configuration folder; neither is an empty one.
    for (const char* ignored : {"config", ""}) {
        ::setenv("XDG_CONFIG_HOME", ignored, 1);
        // The one file left is Profile 1 under home/.config, which is looked in whatever the
        // variable holds.
        EXPECT_EQ(profileBookmarkFiles(browserNamed("Chromium"), home).size(), 1u) << ignored;
    }
}

TEST(ImportDiscovery, OnlyATestRunLooksUnderTheGivenRoot)
{
    ::setenv("VIMEK_IMPORT_ROOT", "/prepared/root", 1);
    ::setenv("VIMEK_TEST", "1", 1);
    EXPECT_EQ(importRoot(), std::filesystem::path("/prepared/root"));
    ::setenv("VIMEK_TEST", "yes", 1);
    // VIMEK_IMPORT_ROOT is still set here: "yes" does not switch it on as "1" does, so the real
    // home folder is used.
    EXPECT_EQ(importRoot(), std::filesystem::path(g_get_home_dir()));
    ::unsetenv("VIMEK_TEST");
    ::unsetenv("VIMEK_IMPORT_ROOT");
}

// The input mixes the cases: nested folders, a child that is a string, a link without a name, and
// a root without a "type", whose children are read all the same.
TEST(ChromeBookmarks, EveryRootIsReadDepthFirstAndOnlyWebAddressesAreTaken)
{
    auto bookmarks = R"json({"roots": {
        "bookmark_bar": {"type": "folder", "children": [
            {"type": "url", "name": "First", "url": "https://first.example/"},
            {"type": "folder", "name": "Work", "children": [
                {"type": "url", "name": "Deep", "url": "http://deep.example/"},
                {"type": "url", "name": "Bookmarklet", "url": "javascript:alert(1)"},
                "not an object"
            ]},
            {"type": "url", "name": "Local", "url": "file:///etc/passwd"},
            {"type": "url", "name": "Loud", "url": "HTTPS://loud.example/"},
            {"type": "url", "url": "https://untitled.example/"}
        ]},
        "other": {"children": [{"type": "url", "name": "Other", "url": "https://other.example/"}]}
    }})json";
    auto links = parseChromeBookmarks(bookmarks);
    ASSERT_TRUE(links);
    // "Deep" comes second because the Work folder is followed where it stands, before the rest of
    // the bar. The link without a name takes its address as title.
    EXPECT_EQ(links->links, (Links{{"https://first.example/", "First"}, {"http://deep.example/", "Deep"},
                                {"https://untitled.example/", "https://untitled.example/"},
                                {"https://other.example/", "Other"}}));
    EXPECT_EQ(links->notWebAddresses, 3u) << "the bookmarklet, the file and the upper-case scheme are counted";
}

TEST(ChromeBookmarks, DamagedFilesFailAndOtherShapesGiveNothing)
{
    // Text that isn't complete JSON is an error, while the valid JSON of unexpected shape below
    // succeeds with no links. Callers can so tell a damaged file from an empty one.
    EXPECT_FALSE(parseChromeBookmarks("{\"roots\": "));
    for (const char* shape : {"[]", "{}", R"({"roots": []})", R"({"roots": {"other": {}, "synced": []}})",
             R"({"roots": {"bookmark_bar": "bar"}})"}) {
        auto links = parseChromeBookmarks(shape);
        ASSERT_TRUE(links) << shape;
        EXPECT_TRUE(links->links.empty()) << shape;
    }
    // Folders as deep as the parser takes are all followed; a file nested far deeper than
    // any real one is refused with a message rather than read until the stack runs out.
    auto chain = [](int folders) {
        std::string deep;
        for (int i = 0; i < folders; ++i)
            deep += R"({"children": [)";
        deep += R"({"url": "https://bottom.example/", "name": "Bottom"})";
        for (int i = 0; i < folders; ++i)
            deep += "]}";
        return R"({"roots": {"bookmark_bar": )" + deep + "}}";
    };
    // Each folder adds two levels of JSON, an object and its array. With the two outer objects and
    // the link itself, 250 folders make 2 + 500 + 1 = 503 levels, and 5000 make 10003.
    auto kept = parseChromeBookmarks(chain(250));
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->links, (Links{{"https://bottom.example/", "Bottom"}}));
    auto refused = parseChromeBookmarks(chain(5000));
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().message, "The bookmarks file nests its folders too deeply to be read.");
}

TEST(ChromeBookmarks, AnImportSaysWhatItLeftOutAndWhichFilesItCouldNotRead)
{
    // Puts a comma before every link but the first. The addresses are pasted in unescaped, so they
    // must hold no quotes or backslashes.
    auto file = [](std::vector<std::string> urls) {
        std::string children;
        for (const auto& url : urls)
            children += std::string(children.empty() ? "" : ",") + R"({"type":"url","name":"n","url":")" + url + "\"}";
        return R"({"roots":{"bookmark_bar":{"children":[)" + children + "]}}}";
    };
    // The innermost "children" array stays empty, so this is valid JSON whose only trouble is its
    // depth.
    std::string deep = R"({"roots":{"bookmark_bar":)";
    for (int i = 0; i < 5000; ++i)
        deep += R"({"children":[)";
    for (int i = 0; i < 5000; ++i)
        deep += "]}";
    deep += "}}";
    const std::string good = file({"https://a.example/", "https://b.example/"});
    // In the second case Default gives a.example and a script, and Profile 1 gives a.example again
    // and b.example: two links kept, one script and one repeat left out. When several files fail,
    // the note names the first with its reason and only counts the others.
    const struct {
        const char* what;
        std::vector<std::pair<const char*, std::string>> profiles;
        std::size_t links;
        std::string note; // HOME stands for the folder of the profiles
    } cases[] = {
        {"nothing left out", {{"Default", good}}, 2, ""},
        {"a bookmarklet and a repeat",
            {{"Default", file({"https://a.example/", "javascript:alert(1)"})}, {"Profile 1", good}}, 2,
            "2 bookmarks were left out: 1 that isn't a web address and 1 repeat."},
        {"two local files", {{"Default", file({"file:///etc/passwd", "chrome://settings", "https://a.example/"})}}, 1,
            "2 bookmarks that aren't web addresses were left out."},
        {"repeats only", {{"Default", good}, {"Profile 1", good}}, 2,
            "2 repeated bookmarks were left out."},
        {"nested too deeply", {{"Default", deep}}, 0,
            "Couldn't read HOME/Default/Bookmarks. The bookmarks file nests its folders too deeply to be read."},
        {"two damaged beside a good one", {{"Default", "{damaged"}, {"Profile 1", "["}, {"Profile 2", good}}, 2,
            "Couldn't read HOME/Default/Bookmarks. The bookmarks file isn't valid JSON. 1 more bookmarks file "
            "couldn't be read either."},
    };
    for (const auto& c : cases) {
        // A new profile for each case keeps the files of one from being found by the next.
        test::ScopedProfile profile;
        auto home = profile.root() / "home";
        for (const auto& [name, text] : c.profiles)
            writeFile(home / ".config/chromium" / name / "Bookmarks", text);
        auto read = profileBookmarks(browserNamed("Chromium"), home);
        EXPECT_EQ(read.links.size(), c.links) << c.what;
        std::string note = c.note;
        // The real folder is known only at run time, so it is filled in here. One replacement is
        // enough, as a note names at most one file.
        if (auto at = note.find("HOME"); at != std::string::npos)
            note.replace(at, 4, (home / ".config/chromium").string());
        EXPECT_EQ(leftOutNote(read), note) << c.what;
    }
}

TEST(FirefoxBookmarks, RealBookmarksOfWebAddressesAreReadOldestFirstFromThePrivateCopy)
{
    test::TempDir dir;
    auto file = dir / "profile/places.sqlite";
    PlacesFixture places(file);
    places.run("INSERT INTO moz_places VALUES (1, 'https://titled.example/', 'Page title'),"
               " (2, 'https://untitled.example/', NULL), (3, 'HTTPS://LOUD.example/', 'Loud'),"
               " (4, 'javascript:void(0)', 'Script'), (5, 'https://pagetitle.example/', 'From the page')");
    // Rows 10, 11, 14, 15 and 16 are links, 12 is a folder and 13 a separator. By date the web
    // links run 11 (100), 16 (200), 10 (300), 14 (400). A title comes from the bookmark, else from
    // the page, else from the address.
    places.run("INSERT INTO moz_bookmarks VALUES (10, 1, 1, 0, 'Bookmark title', 300),"
               " (11, 1, 2, 0, NULL, 100), (12, 2, NULL, 0, 'A folder', 50), (13, 3, NULL, 0, NULL, 60),"
               " (14, 1, 3, 0, NULL, 400), (15, 1, 4, 0, 'Script', 10), (16, 1, 5, 0, NULL, 200)");
    // The browser is still running: what it wrote sits in the log, not the main file.
    ASSERT_TRUE(std::filesystem::exists(file.string() + "-wal"));

    EXPECT_EQ(importFirefoxBookmarks(file),
        (Links{{"https://untitled.example/", "https://untitled.example/"},
            {"https://pagetitle.example/", "From the page"}, {"https://titled.example/", "Bookmark title"},
            {"HTTPS://LOUD.example/", "Loud"}}));
    auto read = readFirefoxBookmarks(file);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->links.size(), 4u);
    // Row 15 alone is counted: the folder and the separator are no bookmarks, so leaving them out
    // is not reported.
    EXPECT_EQ(read->notWebAddresses, 1u) << "the script is counted as left out";
    EXPECT_TRUE(importFolders().empty()) << "the private copy is removed";
}

TEST(FirefoxBookmarks, FilesThatAreNoDatabaseFailWithTheirNameAndLeaveNoCopy)
{
    test::TempDir dir;
    writeFile(dir / "text/places.sqlite", "this is not a database");
    // This is a sound SQLite database that merely lacks a table the import needs, unlike the text
    // file above. Both must end in the same message.
    PlacesFixture other(dir / "other/places.sqlite");
    other.run("DROP TABLE moz_bookmarks");
    const std::pair<std::filesystem::path, const char*> cases[] = {
        {dir / "missing/places.sqlite", "It can't be copied to be read."},
        {dir / "text/places.sqlite", "It isn't a Firefox bookmarks database."},
        {dir / "other/places.sqlite", "It isn't a Firefox bookmarks database."},
    };
    for (const auto& [file, why] : cases) {
        // The two functions differ on failure: this one gives just an empty list, while
        // readFirefoxBookmarks() gives the reason with the file's path.
        EXPECT_TRUE(importFirefoxBookmarks(file).empty()) << file;
        auto read = readFirefoxBookmarks(file);
        ASSERT_FALSE(read) << file;
        EXPECT_EQ(read.error().message, "Couldn't read " + file.string() + ". " + why);
    }
    EXPECT_TRUE(importFolders().empty());
}

namespace {

const std::filesystem::path fixtures = VIMEK_LIBRARY_FIXTURES;

} // namespace

TEST(RealBrowserFiles, ARunningFirefoxsBookmarksAreReadFromItsLogWithoutTouchingIt)
{
    // Firefox imported our bookmarks file and was still running: the bookmarks are only in
    // its write-ahead log.
    auto places = fixtures / "firefox" / "places.sqlite";
    auto wal = fixtures / "firefox" / "places.sqlite-wal";
    // Taken before the import, since the checks below compare the files with how they stood then.
    auto before = std::filesystem::last_write_time(places);
    auto walSize = std::filesystem::file_size(wal);
    auto links = importFirefoxBookmarks(places);
    EXPECT_EQ(links, (Links{{"https://first.example/", "First"}, {"https://folder.example/?a=1&b=2", "Fish & \"Chips\""},
                         {"https://upper.example/", "Upper"}, {"https://last.example/", "https://last.example/"}}));
    EXPECT_EQ(std::filesystem::last_write_time(places), before);
    EXPECT_EQ(std::filesystem::file_size(wal), walSize);
    // SQLite creates a "-shm" file beside a write-ahead-log database that it opens, so finding one
    // here would mean the original was opened in place.
    EXPECT_FALSE(std::filesystem::exists(fixtures / "firefox" / "places.sqlite-shm"));
    EXPECT_TRUE(importFolders().empty());

    test::TempDir dir;
    // Leaves the log behind on purpose. That no links are found then shows that the four above
    // came from the log.
    std::filesystem::copy_file(places, dir / "places.sqlite");
    EXPECT_TRUE(importFirefoxBookmarks(dir / "places.sqlite").empty()) << "without the log the file holds none yet";
}

TEST(RealBrowserFiles, ChromiumsBarAndOtherBookmarksAreReadWithoutItsScripts)
{
    auto bytes = test::fileText(fixtures / "chromium" / "Bookmarks");
    auto links = parseChromeBookmarks(bytes);
    ASSERT_TRUE(links);
    EXPECT_EQ(links->links, (Links{{"https://bar.example/", "Bar link"}, {"https://folder.example/a", "In the folder"},
                                {"https://after.example/", "After the folder"}, {"https://other.example/", "Other link"}}));
    // With a single bookmark left out the wording turns singular, unlike the plural notes tested
    // above.
    EXPECT_EQ(leftOutNote(*links), "1 bookmark that isn't a web address was left out.");
}
