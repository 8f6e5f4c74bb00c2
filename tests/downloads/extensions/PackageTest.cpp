/*
 * Follows a package from its bytes to files in a folder: zipStart finds where the zip begins,
 * unpackExtension expands it within limits, and copyExtensionFolder takes a folder that is already
 * expanded. The store link functions are checked on text alone, with no request sent. Archives are
 * built in memory by the helpers in PackageFixtures.h, and each unpacking gets a new TempDir, so
 * files left by one case can't affect the next. Failures are told apart by their exttext message.
 */
#include "PackageFixtures.h"
#include "TempDir.h"
#include "downloads/extensions/CrxPackage.h"
#include "downloads/extensions/ExtensionTexts.h"
#include "downloads/extensions/ExtensionUnpack.h"
#include "downloads/extensions/StoreLink.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace vimek::test {
namespace {

namespace fs = std::filesystem;

TEST(CrxPackage, ZipStartsWhereTheHeaderSays)
{
    // Only the opening bytes look like a zip. The letter after \x04 must not be a hex digit, or
    // the compiler would read it as part of the escape.
    std::string zip = "PK\x03\x04rest-of-zip";
    struct Case {
        const char* what;
        std::string package;
        // Version 3 has 12 fixed bytes (mark, version, header length), so a header of 5 puts the
        // zip at 17. Version 2 has two lengths and 16 fixed bytes: 16 + 3 + 7 = 26. A header
        // ending exactly at the end is refused, as no zip is left. In the overflow case a 32-bit
        // sum would wrap to 14, which lies inside the 17-byte package and would pass for a valid
        // start. Bytes without the Cr24 mark count as a bare zip and start at 0.
        std::optional<size_t> start; // none: refused
    } cases[] = {
        {"plain zip", zip, 0},
        {"version 3", crx3(zip, 5), 12 + 5},
        {"version 3, header up to the end", "Cr24" + le32(3) + le32(4) + "hhhh", std::nullopt},
        {"version 3, header past the end", "Cr24" + le32(3) + le32(0xffffffffu) + "x", std::nullopt},
        {"version 3, too short", "Cr24" + le32(3) + "ab", std::nullopt},
        {"version 2 lengths", crx2(zip, 3, 7), 16 + 3 + 7},
        {"version 2, too short", "Cr24" + le32(2) + le32(1) + "a", std::nullopt},
        {"version 2, lengths overflow 32 bits", "Cr24" + le32(2) + le32(0xffffffffu) + le32(0xffffffffu) + "x", std::nullopt},
        {"not Cr24", "Cr25" + le32(3) + le32(0) + zip, 0},
    };
    for (const auto& c : cases) {
        auto start = zipStart(c.package);
        if (c.start) {
            ASSERT_TRUE(start) << c.what;
            EXPECT_EQ(*start, *c.start) << c.what;
        } else {
            ASSERT_FALSE(start) << c.what;
            EXPECT_EQ(start.error().message, exttext::cannotUnpack) << c.what;
        }
    }
}

TEST(StoreLink, FindsTheFirstRunOf32LettersFromAToP)
{
    // Exactly 32 letters. The case ending in "Z" has a run of only 31, and the one with "z" inside
    // splits into runs of 17 and 15, so neither holds an id.
    std::string id = "aapjbcccdfmmnnhoiflpcmbmefoldlpp";
    struct Case {
        std::string text;
        std::optional<std::string> id;
    } cases[] = {
        {"https://chromewebstore.google.com/detail/some-name/" + id, id},
        {id, id},
        {"  " + id + "  ", id},
        {"AAPJBCCCDFMMNNHOIFLPCMBMEFOLDLPP", std::nullopt},
        {"aapjbcccdfmmnnhoiflpcmbmefoldlpZ", std::nullopt},
        {"aapjbcccdfmmnnhoizflpcmbmefoldlpp", std::nullopt}, // broken by "z"
        {id + "abc", id},                                     // a longer run: its first 32
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(storeIdIn(c.text), c.id) << c.text;
    // The x parameter carries a small query of its own, so its "=" and "&" are written %3D and
    // %26; unescaped, the "&" would end the parameter early.
    EXPECT_EQ(storeDownloadURL("https://store.test", id),
        "https://store.test/service/update2/crx?response=redirect&prodversion=138.0&acceptformat=crx2,crx3&x=id%3D" + id
            + "%26uc");
}

TEST(UnpackExtension, ExpandsZipAndCrxPackagesIntoTheFolder)
{
    std::string zip = makeZip({{"manifest.json", manifestJSON()}, {"js/", ""}, {"js/content.js", "document.title='x'"}});
    // The same zip goes in bare and in both containers, and must give the same files each time.
    // The folder "out" does not exist beforehand.
    for (const auto& package : {zip, crx3(zip), crx2(zip)}) {
        TempDir dir;
        auto done = unpackExtension(package, dir / "out");
        ASSERT_TRUE(done) << done.error().message;
        EXPECT_EQ(dir.read("out/js/content.js"), "document.title='x'");
        EXPECT_TRUE(fs::exists(dir / "out/manifest.json"));
    }
}

TEST(UnpackExtension, HostileArchivesWriteNothingOutside)
{
    // Limits are the number of entries, then the expanded bytes: three entries break a limit of 2,
    // and 4096 bytes break one of 1024. The archives that expect cannotUnpack begin with a valid
    // manifest, so a missing manifest can't be the cause of their refusal.
    struct Case {
        const char* what;
        std::vector<ZipEntry> entries;
        UnpackLimits limits;
        const char* message;
    } cases[] = {
        {"zip-slip", {{"manifest.json", manifestJSON()}, {"../escaped.txt", "x"}}, {}, exttext::cannotUnpack},
        {"deep zip-slip", {{"manifest.json", manifestJSON()}, {"a/../../escaped.txt", "x"}}, {}, exttext::cannotUnpack},
        {"absolute path", {{"manifest.json", manifestJSON()}, {"/tmp/escaped.txt", "x"}}, {}, exttext::cannotUnpack},
        {"symbolic link", {{"manifest.json", manifestJSON()}, {"link", "../../escaped.txt", true}}, {}, exttext::cannotUnpack},
        {"too many entries", {{"manifest.json", manifestJSON()}, {"a", "1"}, {"b", "2"}}, {2, 1u << 20}, exttext::cannotUnpack},
        {"bomb", {{"manifest.json", manifestJSON()}, {"big", std::string(4096, 'z')}}, {100, 1024}, exttext::cannotUnpack},
        {"no manifest", {{"readme.txt", "hello"}}, {}, exttext::notExtension},
        {"manifest in a subfolder", {{"inner/manifest.json", manifestJSON()}}, {}, exttext::notExtension},
    };
    for (const auto& c : cases) {
        TempDir dir;
        // The target lies two levels down so that climbing paths still end inside the TempDir,
        // where they can be looked for: "../escaped.txt" would land in "a", and the link's target
        // two levels up in the root.
        auto done = unpackExtension(makeZip(c.entries), dir / "a" / "out", c.limits);
        ASSERT_FALSE(done) << c.what;
        EXPECT_EQ(done.error().message, c.message) << c.what;
        EXPECT_FALSE(fs::exists(dir / "a" / "escaped.txt")) << c.what;
        EXPECT_FALSE(fs::exists(dir / "escaped.txt")) << c.what;
        EXPECT_FALSE(fs::exists("/tmp/escaped.txt")) << c.what;
        // is_symlink looks at the link itself; exists would follow it to a missing target and
        // report nothing even if the link had been made.
        EXPECT_FALSE(fs::is_symlink(dir / "a" / "out" / "link")) << c.what;
    }
    TempDir dir;
    auto garbage = unpackExtension("this is not a zip archive at all", dir / "out");
    ASSERT_FALSE(garbage);
    // Bytes that are no archive at all get the same message as an archive without a manifest.
    EXPECT_EQ(garbage.error().message, exttext::notExtension);
}

// 294 bytes the fuzzer found: the reader places part of the manifest hundreds of
// megabytes into the file, so unpacking made a sparse manifest.json of 352 MiB, which
// installing then read and scanned whole, for half a minute.
std::string packageWithAHole()
{
    const std::string hex =
    "504b03041404000100000004000000000000000000002f0000160d0000006d616e69666573742e6a736f6e7b226d616e"
    "69666573745f76657273696f6e223a332c226e616d65223a22780100000004000000000000000000000880015a000000"
    "612e6a007701005db7efdc8301000000010000000080007700000000000000000000000000000000fffb000000000000"
    "0000000004000000612e6a734719852f0000002f0000000d00000000000000000000008001000000006d618c69666573"
    "742e6a736f6e504b0102140314000000000077b69f5d0100000000000077b69f5d4f4719852f0000000080015a000000"
    "612e6a73504b0106000000000200020000000004000000000000000000000080015a000000612e6a007701006d000000"
    "7d0000000000";
    std::string bytes;
    // Two hex digits make one byte. Testing i + 1 keeps substr from being handed half a pair at
    // the end.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

TEST(UnpackExtension, AFileHoldsOnlyTheBytesThatCameWithinTheLimit)
{
    // The package must be refused both with the default limits and with a tight 4 MiB, far below
    // the 352 MiB it would grow to.
    for (UnpackLimits limits : {UnpackLimits{}, UnpackLimits{200, 4u << 20}}) {
        TempDir dir;
        auto done = unpackExtension(packageWithAHole(), dir / "out", limits);
        ASSERT_FALSE(done) << limits.maxExpandedBytes;
        EXPECT_EQ(done.error().message, exttext::cannotUnpack);
        // A refused package may leave files behind, so what counts is their length. file_size
        // includes the holes of a sparse file, which is why it would catch one. The iterator
        // throws if "out" is missing, so the folder has to exist even after the failure.
        for (const auto& file : fs::recursive_directory_iterator(dir / "out")) {
            if (file.is_regular_file()) {
                EXPECT_LE(file.file_size(), limits.maxExpandedBytes) << file.path();
            }
        }
    }
}

TEST(CopyExtensionFolder, CopiesFilesButNoLinks)
{
    TempDir dir;
    dir.write("secret.txt", "private");
    fs::create_directories(dir / "ext/sub");
    dir.write("ext/manifest.json", manifestJSON());
    dir.write("ext/sub/a.js", "1");
    fs::create_symlink(dir / "secret.txt", dir / "ext/leak.txt");
    // This link leads to the parent of both "ext" and "copy"; a copy that followed it would walk
    // into its own output.
    fs::create_directory_symlink(dir.path(), dir / "ext/up");
    auto done = copyExtensionFolder(dir / "ext", dir / "copy");
    ASSERT_TRUE(done) << done.error().message;
    EXPECT_EQ(dir.read("copy/sub/a.js"), "1");
    // symlink_status does not follow links, so a copied link is found even if its target is gone.
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "copy/leak.txt")));
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "copy/up")));

    fs::create_directories(dir / "empty");
    auto none = copyExtensionFolder(dir / "empty", dir / "copy2");
    ASSERT_FALSE(none);
    EXPECT_EQ(none.error().message, exttext::notExtension);
}

} // namespace
} // namespace vimek::test
