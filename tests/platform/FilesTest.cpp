/*
 * Runs the file and path helpers on real temporary folders. The file tests write, replace and move
 * files and then look at what is left in the folder, so stray files and lost copies show up as
 * well as wrong contents. The path tests build their expected folders on the root of a
 * ScopedProfile, which holds for the length of its scope.
 */
#include "TempDir.h"

#include "platform/Files.h"
#include "platform/Paths.h"

#include <gtest/gtest.h>

using namespace vimek;

TEST(Files, AtomicWriteReplacesWholeFileAndLeavesNoTemporary)
{
    // The second is as long as a file name can be, with no room for a temporary's suffix.
    for (const std::string& name : {std::string("data.json"), std::string(250, 'n') + ".png"}) {
        test::TempDir dir;
        // Nothing has made "sub" yet, so the write must create the folder too.
        auto file = dir / "sub" / name;
        ASSERT_TRUE(files::writeAtomically(file, "first")) << name;
        ASSERT_TRUE(files::writeAtomically(file, "second")) << name;
        EXPECT_EQ(*files::read(file), "second");
        int entries = 0;
        for (auto& e : std::filesystem::directory_iterator(file.parent_path())) {
            (void)e;
            // Counts everything in the folder, so a leftover temporary would make it 2.
            ++entries;
        }
        EXPECT_EQ(entries, 1) << name;
    }
}

TEST(Files, AtomicWriteIntoUnwritableFolderFails)
{
    test::TempDir dir;
    // A plain file stands where the folder should be. That stops every user, while missing write
    // permission would not stop root.
    dir.write("blocker", "x");
    EXPECT_FALSE(files::writeAtomically(dir / "blocker/inner.json", "x"));
}

TEST(Files, MoveAsideKeepsEveryEarlierDamagedCopy)
{
    test::TempDir dir;
    // Three bad runs in a row, then a gap left by a copy the user already deleted.
    const std::vector<std::pair<std::string, std::string>> runs = {
        {"run 1", "session.damaged.json"}, {"run 2", "session.damaged-2.json"}, {"run 3", "session.damaged-3.json"}};
    for (const auto& [content, name] : runs) {
        dir.write("session.json", content);
        // Takes the first free name: plain "damaged", then -2, then -3.
        auto moved = files::moveAside(dir / "session.json");
        ASSERT_TRUE(moved) << moved.error().message;
        EXPECT_EQ(*moved, dir / name);
        EXPECT_FALSE(std::filesystem::exists(dir / "session.json"));
    }
    // Checked after all the runs, so a later move that overwrote an earlier copy would show.
    for (const auto& [content, name] : runs)
        EXPECT_EQ(dir.read(name), content);
    std::filesystem::remove(dir / "session.damaged-2.json");
    dir.write("session.json", "run 4");
    // Fills the gap at -2 instead of going on to -4. value_or("") turns an error into an empty
    // path, which fails the comparison.
    EXPECT_EQ(files::moveAside(dir / "session.json").value_or(""), dir / "session.damaged-2.json");
    EXPECT_EQ(dir.read("session.damaged-3.json"), "run 3");

    // A name without an extension, and a file that is not there.
    dir.write("notes", "x");
    EXPECT_EQ(files::moveAside(dir / "notes").value_or(""), dir / "notes.damaged");
    auto missing = files::moveAside(dir / "gone.json");
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.error().message.find("gone.json"), std::string::npos) << missing.error().message;
}

TEST(Paths, ProfileFolderFollowsEnvironmentAndIsCreated)
{
    {
        test::ScopedProfile profile;
        auto folder = paths::profileDirectory();
        EXPECT_EQ(folder, profile.root().path() / "data" / "Vimek");
        EXPECT_TRUE(std::filesystem::is_directory(folder));
    }
    {
        test::ScopedProfile profile("Work");
        EXPECT_EQ(paths::profileDirectory(), profile.root().path() / "data" / "Work");
        // Only the data folder takes the profile's name; the config folder does not become "Work".
        EXPECT_EQ(paths::configDirectory(), profile.root().path() / "config" / "vimek");
    }
}

TEST(Paths, ProfileNameThatIsAPathIsRefusedWithItsReason)
{
    // Refused are names with a slash, even a trailing one, the two dot folders, and a name that is
    // set but empty.
    for (const char* bad : {"/tmp/elsewhere", "../elsewhere", "Work/Sub", "..", ".", "", "Work/"}) {
        test::ScopedProfile profile(bad);
        auto name = paths::profileName();
        ASSERT_FALSE(name) << bad;
        EXPECT_NE(name.error().message.find(std::string("VIMEK_PROFILE is “") + bad + "”"), std::string::npos)
            << name.error().message;
        // The message must also name the folder that applicationSupport() gives.
        EXPECT_NE(name.error().message.find(paths::applicationSupport().string()), std::string::npos)
            << name.error().message;
    }
    // Dots are fine inside a name; only "." and ".." as a whole mean a folder.
    for (const char* good : {"Work", ".hidden", "My Profile", "a..b"}) {
        test::ScopedProfile profile(good);
        EXPECT_EQ(paths::profileName().value_or(""), good);
    }
    // With no name given the default applies, unlike the empty name refused above.
    test::ScopedProfile unset;
    EXPECT_EQ(paths::profileName().value_or(""), "Vimek");
}
