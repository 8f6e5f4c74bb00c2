/*
 * Checks how a suggested name or an address becomes a file name, and how that name is then
 * reserved on disk. Names are reduced to one path component of at most 255 bytes, numbered when
 * taken, and claimed by creating an empty file. Text meant only for display follows other rules:
 * control characters vanish instead of becoming underscores, and a long text ends in an ellipsis.
 */
#include "TempDir.h"

#include "downloads/DownloadName.h"

#include <gtest/gtest.h>

#include <glib.h>

#include <fstream>

using namespace vimek;

namespace {

namespace fs = std::filesystem;

// The results fit replacing separators with underscores and then dropping leading dots: "../x"
// becomes ".._x" and then "_x", while dots further in stay. Control characters become underscores,
// but direction marks are removed without a trace. A name with nothing left becomes "Download".
TEST(DownloadName, SuggestedNamesBecomeOneSafeComponent)
{
    struct Case {
        std::string suggested;
        std::string expected;
    } cases[] = {
        {"report.pdf", "report.pdf"},
        {"../x", "_x"},
        {"/etc/passwd", "_etc_passwd"},
        {"..\\..\\boot.ini", "_.._boot.ini"},
        {".bashrc", "bashrc"},
        {"..", "Download"},
        {"", "Download"},
        {"a\nb\tc\x7f.txt", "a_b_c_.txt"},
        {"   ", "Download"},
        {"\u202Etxt.exe", "txt.exe"}, // right-to-left override: shown as "exe.txt"
        {"a\u2066b\u2069\u200E\u200F\u061C\u202Ac\u202C.pdf", "abc.pdf"},
        {"x\u0085y.txt", "x_y.txt"},
        {"Caf\u00e9 \u05e9\u05dc\u05d5\u05dd.txt", "Caf\u00e9 \u05e9\u05dc\u05d5\u05dd.txt"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(safeDownloadName(c.suggested), c.expected) << c.suggested;
}

TEST(DownloadName, LongNamesKeepTheirExtensionWithin255Bytes)
{
    // The cut falls on the stem: 251 letters and the 4 bytes of ".tar" make 255.
    std::string name = safeDownloadName(std::string(300, 'a') + ".tar");
    EXPECT_EQ(name.size(), 255u);
    EXPECT_TRUE(name.ends_with("a.tar"));

    // Multi-byte characters are never split.
    std::string wide;
    // Each of these characters takes 2 bytes, so the 251 bytes left beside ".pdf" cannot be filled
    // exactly. 125 characters give 250 bytes and a name of 254, hence the check for at most 255.
    for (int i = 0; i < 150; ++i)
        wide += "\u00E9";
    std::string cut = safeDownloadName(wide + ".pdf");
    EXPECT_LE(cut.size(), 255u);
    EXPECT_TRUE(g_utf8_validate(cut.c_str(), -1, nullptr));
    EXPECT_TRUE(cut.ends_with(".pdf"));

    // The name is already 255 bytes long, so the 3 bytes of " 12" have to come out of the stem,
    // which drops to 248 letters.
    std::string numbered = numberedDownloadName(std::string(251, 'b') + ".zip", 12);
    EXPECT_EQ(numbered.size(), 255u);
    EXPECT_TRUE(numbered.ends_with("b 12.zip"));
}

TEST(DownloadName, NoCutLeavesANameEmptyOrHidden)
{
    // Names whose extension leaves the stem less room than its one character, however it
    // is numbered afterwards.
    std::string b(300, 'b');
    const std::string cases[] = {
        "\u00e9." + b.substr(0, 253),
        "\xff." + b.substr(0, 252),
        "a." + b.substr(0, 254),
        "\u4e2d." + b.substr(0, 252),
        "\U0001F600." + b.substr(0, 251),
        "\u00e9." + b,
        "...\u00e9." + b.substr(0, 253),
        "\u00e9 ." + b.substr(0, 252),
    };
    for (const auto& suggested : cases) {
        // 1 stands for the name without a number. 9999 adds 5 bytes, more than a stem of one
        // character could give up.
        for (int n : {1, 2, 9999}) {
            std::string name = safeDownloadName(suggested);
            if (n > 1)
                name = numberedDownloadName(name, n);
            SCOPED_TRACE(name);
            EXPECT_FALSE(name.empty());
            EXPECT_NE(name.front(), '.');
            EXPECT_LE(name.size(), 255u);
            EXPECT_TRUE(g_utf8_validate(name.c_str(), -1, nullptr));
        }
    }
    // The input is 2 + 1 + 253 = 256 bytes. Taking the extra byte from the stem would split its
    // only character or leave a hidden name, so the extension loses one letter instead.
    EXPECT_EQ(safeDownloadName("\u00e9." + b.substr(0, 253)), "\u00e9." + b.substr(0, 252));
    // The invalid byte grows to the 3 bytes of the replacement character, so a name of 254 bytes
    // becomes 256 and must still be cut.
    EXPECT_EQ(safeDownloadName("\xff." + b.substr(0, 252)), "\uFFFD." + b.substr(0, 251));
}

// Right-to-left letters stay, and only the marks that change direction go. The ellipsis comes on
// top of the 255 letters kept, so this text can be longer than a file name, and empty text stays
// empty.
TEST(DownloadName, ShownNamesLoseWhatReordersOrHidesText)
{
    struct Case {
        std::string text;
        std::string shown;
    } cases[] = {
        {"Green Border \u202Eexe.txt", "Green Border exe.txt"},
        {"a\u2066b\u2069\u200E\u200F\u061C\u202Ac\u202C\u2067d\u2068.pdf", "abcd.pdf"},
        {"line\nbreak\r\t\x01\x7f\u0085\u2028.txt", "linebreak.txt"},
        {"bad \xff byte", "bad \uFFFD byte"},
        {"Caf\u00e9 \u05e9\u05dc\u05d5\u05dd.txt", "Caf\u00e9 \u05e9\u05dc\u05d5\u05dd.txt"},
        {std::string(300, 'x'), std::string(255, 'x') + "\u2026"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shownDownloadText(c.text), c.shown) << c.text;
}

// Only the part after the last dot counts as the extension, and without a dot the number goes at
// the end.
TEST(DownloadName, NumberedNamesGoBeforeTheLastExtension)
{
    EXPECT_EQ(numberedDownloadName("report.pdf", 2), "report 2.pdf");
    EXPECT_EQ(numberedDownloadName("archive.tar.gz", 2), "archive.tar 2.gz");
    EXPECT_EQ(numberedDownloadName("README", 2), "README 2");
}

// The path part is percent-decoded and the query is dropped. An address without a last part, or
// text that is no address, gives the fallback name.
TEST(DownloadName, AddressesGiveTheirLastPathPart)
{
    EXPECT_EQ(downloadNameForURL("http://127.0.0.1:9/files/my%20report.pdf?x=1"), "my report.pdf");
    EXPECT_EQ(downloadNameForURL("http://127.0.0.1:9/"), "Download");
    EXPECT_EQ(downloadNameForURL("not a url"), "Download");
}

TEST(DownloadName, ClaimsTheFirstFreeNameAndCreatesItEmpty)
{
    test::TempDir dir;
    // Says that no running download holds a name, so only the files on disk decide.
    auto none = [](const fs::path&) { return false; };
    dir.write("report.pdf", "old");
    auto first = claimDownloadPath(dir.path(), "report.pdf", none);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->filename(), "report 2.pdf");
    EXPECT_EQ(fs::file_size(*first), 0u);
    // The first claim left an empty "report 2.pdf" behind, which is what pushes the same request
    // on to 3.
    auto second = claimDownloadPath(dir.path(), "report.pdf", none);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->filename(), "report 3.pdf");
    EXPECT_EQ(dir.read("report.pdf"), "old");

    // A folder of that name counts as taken, and so does a running download's name.
    fs::create_directory(dir / "a.zip");
    // "a.zip" is taken on disk and "a 2.zip" only by the callback, so both sources must be asked
    // to arrive at 3.
    auto zip = claimDownloadPath(dir.path(), "a.zip", [&](const fs::path& p) { return p == dir / "a 2.zip"; });
    ASSERT_TRUE(zip);
    EXPECT_EQ(zip->filename(), "a 3.zip");

    dir.write("README", "x");
    EXPECT_EQ(claimDownloadPath(dir.path(), "README", none)->filename(), "README 2");
    dir.write("archive.tar.gz", "x");
    EXPECT_EQ(claimDownloadPath(dir.path(), "archive.tar.gz", none)->filename(), "archive.tar 2.gz");
}

// Claiming does not make the folder; a missing one comes back as an error.
TEST(DownloadName, AFolderThatCannotBeWrittenIsAnError)
{
    test::TempDir dir;
    auto result = claimDownloadPath(dir / "missing", "a.zip", [](const fs::path&) { return false; });
    EXPECT_FALSE(result);
}

} // namespace
