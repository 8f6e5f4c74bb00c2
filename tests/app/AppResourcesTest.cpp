/*
 * Lays out small trees of empty or tiny files in a temporary folder and checks which of them the
 * resource lookup picks for a given program path. resourceFolders turns the program path into
 * candidate folders, and findResource returns the match in them or nothing. The last test covers
 * the digest shipped beside the compiled lists, which is accepted only while it still matches the
 * list file.
 */
#include "TempDir.h"

#include "app/AppResources.h"
#include "app/ContentBlockerRules.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

using namespace vimek;
namespace fs = std::filesystem;

namespace {

// A program and the shipped files laid out as a build tree or an install prefix would.
struct Layout {
    const char* name;
    // This path and the ones below are relative to the temporary folder of the case.
    const char* program;
    std::vector<const char*> files;
    const char* expected; // where adblock.json is found, or null for nowhere
};

} // namespace

TEST(AppResources, FindsTheShippedFilesInTheBuildTreeAndInTheInstallPrefix)
{
    const Layout layouts[] = {
        {"build tree", "build/src/vimek", {"build/resources/adblock.json"}, "build/resources/adblock.json"},
        {"install prefix", "prefix/bin/vimek", {"prefix/share/vimek/adblock.json"}, "prefix/share/vimek/adblock.json"},
        // An installed program never takes a stray build's files over its own.
        {"both", "prefix/bin/vimek", {"prefix/share/vimek/adblock.json", "prefix/resources/adblock.json"},
            "prefix/share/vimek/adblock.json"},
        // Beside the program is no place the build or the install puts them.
        {"beside the program", "build/src/vimek", {"build/src/resources/adblock.json", "build/src/adblock.json"}, nullptr},
        {"nowhere", "prefix/bin/vimek", {"prefix/share/vimek/NOTICE.txt"}, nullptr},
    };
    for (const auto& layout : layouts) {
        SCOPED_TRACE(layout.name);
        // A new folder for each layout, so files of one row cannot be found by the next.
        test::TempDir dir;
        for (const char* file : layout.files) {
            fs::create_directories((dir / file).parent_path());
            dir.write(file, "[]");
        }
        fs::create_directories((dir / layout.program).parent_path());
        dir.write(layout.program, "");

        auto found = findResource(resourceFolders(dir / layout.program), "adblock.json");
        if (!layout.expected) {
            EXPECT_FALSE(found) << found->string();
            continue;
        }
        ASSERT_TRUE(found);
        // Compares the files on disk rather than the spelling, so a result that goes through ".."
        // still counts.
        EXPECT_TRUE(fs::equivalent(*found, dir / layout.expected)) << found->string();
    }
}

TEST(AppResources, FindsAShippedFolderByName)
{
    test::TempDir dir;
    // Just the program's folder is made here, so the lookup has to work from the path alone.
    fs::create_directories(dir / "prefix/bin");
    fs::create_directories(dir / "prefix/share/vimek/ContentFilters");
    auto found = findResource(resourceFolders(dir / "prefix/bin/vimek"), "ContentFilters");
    ASSERT_TRUE(found);
    EXPECT_TRUE(fs::equivalent(*found, dir / "prefix/share/vimek/ContentFilters"));
}

TEST(AppResources, TheShippedDigestIsTakenOnlyForTheListItWasMadeOf)
{
    test::TempDir dir;
    const auto rules = dir / "adblock.json";
    const auto store = dir / "ContentFilters";
    std::filesystem::create_directories(store);
    const std::string list = R"([{"trigger":{"url-filter":"ads"},"action":{"type":"block"}}])";
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // anything reads the file or its time.
    auto write = [](const std::filesystem::path& path, const std::string& text) { std::ofstream(path) << text; };
    write(rules, list);
    EXPECT_FALSE(readShippedDigest(rules, store)) << "no digest shipped";
    write(store / shippedDigestName, formatDigest(digestShippedRules(list)));
    auto digest = readShippedDigest(rules, store);
    ASSERT_TRUE(digest);
    EXPECT_EQ(digest->wholeHash, stableHash(list));

    // Five seconds ahead, so the edited list is clearly newer than its digest even when all the
    // writes fall within one tick of the file clock.
    const auto later = std::filesystem::last_write_time(store / shippedDigestName) + std::chrono::seconds(5);
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"the list edited to the same length afterwards", [&] {
             std::string edited = list;
             // Three letters replace three, so the size still agrees with the digest and the later
             // time marks the change.
             edited.replace(edited.find("ads"), 3, "pop");
             write(rules, edited);
             std::filesystem::last_write_time(rules, later);
         }},
        {"the list of another length", [&] { write(rules, list + "\n\n"); }},
        {"a spoiled digest", [&] { write(store / shippedDigestName, "{\"size\":"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case from a matching pair, which also undoes the future time the first case
        // sets. The list goes first, so that it is not newer than its digest.
        write(rules, list);
        write(store / shippedDigestName, formatDigest(digestShippedRules(list)));
        // Shows that the pair was good, so the refusal below comes from the change alone.
        ASSERT_TRUE(readShippedDigest(rules, store));
        c.change();
        EXPECT_FALSE(readShippedDigest(rules, store));
    }
}
