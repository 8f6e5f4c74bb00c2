/*
 * Builds a small tree on disk and checks that allocatedSize adds nothing for a missing path or for
 * the targets of symbolic links.
 */
#include "TempDir.h"

#include "app/InstalledSize.h"

#include <gtest/gtest.h>

#include <fstream>

namespace vimek::test {
namespace {

TEST(InstalledSize, counts_the_files_under_a_folder_and_never_what_a_link_points_to)
{
    TempDir dir;
    std::filesystem::create_directories(dir / "share/vimek/nested");
    std::ofstream(dir / "share/vimek/a.json") << std::string(100000, 'a');
    std::ofstream(dir / "share/vimek/nested/b.json") << std::string(50000, 'b');
    std::filesystem::create_directories(dir / "elsewhere");
    std::ofstream(dir / "elsewhere/big") << std::string(400000, 'c');
    std::filesystem::create_directory_symlink(dir / "elsewhere", dir / "share/vimek/linked");
    std::filesystem::create_symlink(dir / "elsewhere/big", dir / "share/vimek/big-link");

    auto folder = allocatedSize({dir / "share/vimek"});
    // The two real files hold 100000 + 50000 bytes, which gives the lower bound; following either
    // link would add the 400000 bytes of elsewhere/big and break the upper one.
    EXPECT_GE(folder, 150000u);
    EXPECT_LT(folder, 400000u);
    EXPECT_EQ(allocatedSize({dir / "share/vimek", dir / "missing"}), folder);
    EXPECT_GE(allocatedSize({dir / "elsewhere/big"}), 400000u);
}

} // namespace
} // namespace vimek::test
