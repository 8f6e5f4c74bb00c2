/*
 * Checks the figures and texts of the about page: memory, size on disk, last page time, awake tabs
 * and engine version. Files made in the fixture's folder stand for the kernel's report and the
 * installed program, so the expected numbers are known. Two checks use the running test program
 * itself, for its memory and for its size without debugging sections.
 */
#include "../model/BrowserFixture.h"
#include "settings/AboutSettings.h"
#include "settings/StrippedSize.h"
#include "tab/Tab.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

using namespace vimek;

namespace {

using AboutPage = test::BrowserFixture;

} // namespace

TEST_F(AboutPage, MemoryIsTheProcessShareFromTheKernelAndZeroWhenUnreadable)
{
    // Pss is 102400 kB, and 102400 / 1024 = 100 MB. Rss is twice that and Pss_Anon starts with the
    // same letters, so reading the wrong line would show.
    dir.write("rollup", "55d4-7ff [rollup]\nRss:              204800 kB\nPss:              102400 kB\nPss_Anon: 1 kB\n");
    EXPECT_DOUBLE_EQ(about::memoryMB(dir / "rollup"), 100.0);
    EXPECT_EQ(about::memoryText(about::memoryMB(dir / "rollup")), "100 MB");
    EXPECT_EQ(about::memoryMB(dir / "missing"), 0.0);
    EXPECT_GT(about::memoryMB(), 0.0) << "this process's own figure can be read";
}

TEST_F(AboutPage, SizeOnDiskCountsTheInstalledFilesAndFoldersOnly)
{
    std::filesystem::create_directories(dir / "share/vimek/icons");
    dir.write("bin-vimek", std::string(300 * 1024, 'x'));
    dir.write("share/vimek/icons/a.png", std::string(200 * 1024, 'y'));
    double mb = about::sizeOnDiskMB({dir / "bin-vimek", dir / "share/vimek"});
    // 300 and 200 KiB make 500 / 1024, about 0.49 MB. The icon lies in a subfolder, so folders
    // have to be walked to the bottom.
    EXPECT_GE(mb, 0.45);
    EXPECT_LT(mb, 0.6);
    EXPECT_EQ(about::sizeOnDiskMB({dir / "nowhere"}), 0.0);
    EXPECT_EQ(about::sizeText(0.0), "0.0 MB");
}

TEST_F(AboutPage, AProgramCountsAsAnInstallTakesIt)
{
    // This test program is built with its debugging sections, as the browser is in a build
    // folder; strip gives what an install holds.
    const auto program = std::filesystem::read_symlink("/proc/self/exe");
    std::filesystem::copy_file(program, dir / "program");
    // The -o option writes the result to a new file and leaves the running program as it is.
    ASSERT_EQ(std::system(("strip -o '" + (dir / "stripped").string() + "' '" + program.string() + "'").c_str()), 0);
    const double whole = double(std::filesystem::file_size(program));
    const double installed = double(std::filesystem::file_size(dir / "stripped"));
    // Without debugging sections the stripped and whole sizes would be nearly equal, and the
    // comparisons below would prove nothing.
    ASSERT_LT(installed, whole * 0.95) << "the test program carries debugging sections";
    EXPECT_NEAR(double(about::strippedSize(dir / "program")), installed, installed * 0.02);
    EXPECT_NEAR(about::sizeOnDiskMB({dir / "program"}) * 1024 * 1024, installed, installed * 0.05);
    // Anything that is no ELF program counts whole, a damaged one too.
    dir.write("notes.txt", std::string(5000, 'n'));
    EXPECT_EQ(about::strippedSize(dir / "notes.txt"), 5000u);
    // The literal is split after \x7f because E is a hex digit and would be read as part of the
    // escape. The text begins like an ELF file but continues with nonsense, so the whole size must
    // be returned.
    std::string damaged = "\x7f" "ELF\x02" + std::string(4000, '\xff');
    dir.write("damaged", damaged);
    EXPECT_EQ(about::strippedSize(dir / "damaged"), damaged.size());
    EXPECT_EQ(about::strippedSize(dir / "nowhere"), 0u);
}

TEST_F(AboutPage, LastPageShowsADashUntilAPageOpened)
{
    EXPECT_EQ(about::lastPageText(settings), "—");
    // A stored zero counts as no page opened yet, the same as no value.
    settings.set("lastPageOpenMS", 0);
    EXPECT_EQ(about::lastPageText(settings), "—");
    settings.set("lastPageOpenMS", 412);
    EXPECT_EQ(about::lastPageText(settings), "412 ms");
}

TEST_F(AboutPage, AwakeTabsCountOverEveryWindow)
{
    auto first = open();
    auto second = open(Privacy::Private);
    first->newTab(std::string("https://a.example/"));
    // These tabs are added without being selected, so they get no page and count as asleep.
    for (const char* url : {"https://b.example/", "https://c.example/"})
        first->openTab(first->makeTab(record(first->activeSpaceID(), url)));
    second->newTab(std::string("https://d.example/"));
    second->newTab(std::string("https://e.example/"));
    std::size_t awake = 0;
    for (auto* b : {first.get(), second.get()})
        for (auto& tab : b->tabs())
            awake += tab->page() != nullptr;
    // The first window has one awake tab of three and the second, private one has two of two,
    // which gives the "3 of 5" below.
    ASSERT_EQ(awake, 3u) << "the fixture: the selected and once-selected tabs have pages";
    EXPECT_EQ(about::awakeTabsText(), "3 of 5");
}

TEST(AboutEngine, ThePatchVersionShowsOnlyWhenThereIsOne)
{
    // A patch number of 0 is left out rather than shown as "2.46.0".
    EXPECT_EQ(about::engineText(2, 46, 0), "WebKitGTK 2.46");
    EXPECT_EQ(about::engineText(2, 46, 5), "WebKitGTK 2.46.5");
}
