#include "TempDir.h"

#include "platform/Files.h"
#include "platform/Paths.h"

#include <gtest/gtest.h>

using namespace vimek;

TEST(Files, AtomicWriteReplacesWholeFileAndLeavesNoTemporary)
{
    test::TempDir dir;
    auto file = dir / "sub/data.json";
    ASSERT_TRUE(files::writeAtomically(file, "first"));
    ASSERT_TRUE(files::writeAtomically(file, "second"));
    EXPECT_EQ(*files::read(file), "second");
    int entries = 0;
    for (auto& e : std::filesystem::directory_iterator(file.parent_path())) {
        (void)e;
        ++entries;
    }
    EXPECT_EQ(entries, 1);
}

TEST(Files, AtomicWriteIntoUnwritableFolderFails)
{
    test::TempDir dir;
    dir.write("blocker", "x");
    EXPECT_FALSE(files::writeAtomically(dir / "blocker/inner.json", "x"));
}

TEST(Files, MoveAsideReplacesOlderDamagedCopy)
{
    test::TempDir dir;
    dir.write("session.json", "new bad");
    dir.write("session.damaged.json", "old bad");
    auto moved = files::moveAside(dir / "session.json");
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->filename(), "session.damaged.json");
    EXPECT_EQ(dir.read("session.damaged.json"), "new bad");
    EXPECT_FALSE(std::filesystem::exists(dir / "session.json"));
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
        EXPECT_EQ(paths::configDirectory(), profile.root().path() / "config" / "vimek");
    }
}
