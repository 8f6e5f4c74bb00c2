/*
 * Puts session files into the profile and checks what a start makes of them. Some tests call
 * store.load() and look at the returned Session and at the files left on disk; others write a
 * session and call open() to look at the window built from it. Files and settings must be in place
 * before either call, because that is when they are read.
 */
#include "BrowserFixture.h"

using namespace vimek;
using namespace vimek::test;

namespace {

// The space name works as a marker: after a load it shows which file the session came from. This
// needs defaultSession() to hold at least one space.
Session sessionNamed(const std::string& name)
{
    Session s = SessionStore::defaultSession();
    s.spaces[0].name = name;
    return s;
}

} // namespace

class SessionLoad : public BrowserFixture { };

TEST_F(SessionLoad, first_start_gives_the_default_session_and_no_damaged_file)
{
    auto b = open();
    ASSERT_EQ(b->spaces().size(), 1u);
    EXPECT_EQ(b->spaces()[0].name, "Personal");
    EXPECT_EQ(b->spaces()[0].color, "#CFE8D4");
    EXPECT_EQ(b->spaces()[0].icon, "house");
    EXPECT_TRUE(b->tabs().empty());
    // A missing file is not a damaged one, so nothing is moved aside.
    EXPECT_FALSE(std::filesystem::exists(profile() / "session.damaged.json"));
}

TEST_F(SessionLoad, unusable_file_is_moved_aside_and_the_backup_is_used)
{
    struct Case {
        const char* name;
        std::string current;
        bool backup;
        std::string expectedSpace;
    };
    Session empty = SessionStore::defaultSession();
    // This text is valid JSON and still unusable, so parsing alone does not decide whether a file
    // is taken.
    empty.spaces.clear();
    const Case cases[] = {
        {"invalid json, backup", "{not json", true, "Backup"},
        {"no spaces, backup", json::encode(empty), true, "Backup"},
        {"bad uuid, no backup", R"({"spaces":[{"id":"zz","name":"x","color":"#000000","icon":"i"}],"tabs":[],"activeSpace":"zz","closed":[]})", false, "Personal"},
    };
    for (const auto& c : cases) {
        // Without a fresh profile, the copy from the case before would hold the name
        // session.damaged.json, and its backup would serve the case that expects none.
        std::filesystem::remove_all(profile());
        std::filesystem::create_directories(profile());
        dir.write("profile/session.json", c.current);
        if (c.backup)
            writeSession(sessionNamed("Backup"), "session.bak.json");
        Session s = store.load();
        EXPECT_EQ(s.spaces.at(0).name, c.expectedSpace) << c.name;
        EXPECT_EQ(dir.read("profile/session.damaged.json"), c.current) << c.name;
        EXPECT_FALSE(std::filesystem::exists(profile() / "session.json")) << c.name;
    }
}

TEST_F(SessionLoad, every_unusable_file_keeps_its_own_damaged_copy)
{
    // Two bad runs in a row, then a session.json that exists but cannot be read at all.
    dir.write("profile/session.json", "{first");
    EXPECT_EQ(store.load().spaces.at(0).name, "Personal");
    dir.write("profile/session.json", "{second");
    EXPECT_EQ(store.load().spaces.at(0).name, "Personal");
    // A directory under the file's name exists but has no text to read. The file inside shows that
    // the whole directory is moved, and with two names taken it becomes number 3.
    std::filesystem::create_directories(profile() / "session.json");
    dir.write("profile/session.json/keep", "user data");
    EXPECT_EQ(store.load().spaces.at(0).name, "Personal");
    EXPECT_EQ(dir.read("profile/session.damaged.json"), "{first");
    EXPECT_EQ(dir.read("profile/session.damaged-2.json"), "{second");
    EXPECT_EQ(dir.read("profile/session.damaged-3.json/keep"), "user data");
    EXPECT_FALSE(std::filesystem::exists(profile() / "session.json"));
}

TEST_F(SessionLoad, repairs_active_space_and_orphan_tabs)
{
    Session s = SessionStore::defaultSession();
    Space second;
    second.name = "Two";
    second.color = "#D8E4F4";
    second.icon = "star";
    s.spaces.push_back(second);
    // This id belongs to neither space, so the load must fall back to the first one.
    s.activeSpace = Uuid::random();
    // Only the orphan moves to the first space. The tab after it names a real space and must stay
    // there.
    s.tabs.push_back(record(Uuid::random(), "https://orphan.example/"));
    s.tabs.push_back(record(second.id, "https://kept.example/"));
    writeSession(s);
    Session loaded = store.load();
    EXPECT_EQ(loaded.activeSpace, s.spaces[0].id);
    EXPECT_EQ(loaded.tabs[0].space, s.spaces[0].id);
    EXPECT_EQ(loaded.tabs[1].space, second.id);
}

TEST_F(SessionLoad, restore_session_off_keeps_only_pinned_tabs_and_pins_get_their_home)
{
    Session s = SessionStore::defaultSession();
    auto space = s.spaces[0].id;
    s.tabs = {record(space, "https://pinned.example/", true), record(space, "https://loose.example/")};
    s.closed = {record(space, "https://closed.example/")};
    writeSession(s);
    // The loose tab is dropped without being added to the closed list, which still holds just its
    // one stored entry.
    settings.set("restoreSession", false);
    auto b = open();
    ASSERT_EQ(b->tabs().size(), 1u);
    EXPECT_EQ(b->tabs()[0]->record().homeURL, "https://pinned.example/");
    EXPECT_EQ(b->closed().size(), 1u);
}

TEST_F(SessionLoad, current_tab_is_loaded_at_start_and_other_tabs_are_not)
{
    Session s = SessionStore::defaultSession();
    auto space = s.spaces[0].id;
    s.tabs = {record(space, "https://one.example/"), record(space, "https://two.example/")};
    // Picking the second tab tells "load the current tab" apart from "load the first tab".
    s.spaces[0].activeTab = s.tabs[1].id;
    writeSession(s);
    auto b = open();
    EXPECT_FALSE(b->tabs()[0]->hasPage());
    ASSERT_TRUE(b->tabs()[1]->hasPage());
    // The unchecked cast relies on the fixture's windows making FakePage objects.
    auto* page = static_cast<FakePage*>(b->tabs()[1]->page());
    EXPECT_EQ(page->loadedURLs, std::vector<std::string>{"https://two.example/"});
}

TEST_F(SessionLoad, later_and_private_windows_do_not_read_the_file)
{
    Session s = SessionStore::defaultSession();
    s.tabs = {record(s.spaces[0].id, "https://one.example/")};
    s.closed = {record(s.spaces[0].id, "https://c.example/")};
    writeSession(s);
    auto priv = open(Privacy::Private);
    ASSERT_EQ(priv->spaces().size(), 1u);
    EXPECT_EQ(priv->spaces()[0].name, "Private");
    EXPECT_EQ(priv->spaces()[0].color, "#3A3A44");
    EXPECT_EQ(priv->spaces()[0].icon, "eye.slash");
    EXPECT_TRUE(priv->tabs().empty() && priv->closed().empty() && priv->archive().empty());
    EXPECT_FALSE(priv->dataStore()->isPersistent());

    // With only a private window open, the first ordinary window is the primary and reads.
    auto first = open();
    EXPECT_EQ(first->tabs().size(), 1u);
    // A later window takes its spaces and active space from the first, but starts with empty lists
    // of its own.
    auto second = open();
    EXPECT_EQ(second->spaces(), first->spaces());
    EXPECT_EQ(second->activeSpaceID(), first->activeSpaceID());
    EXPECT_TRUE(second->tabs().empty() && second->closed().empty() && second->archive().empty());
}
