/*
 * Checks the settings store over a real file in a temporary folder and a clock that moves only
 * when told to. Values are looked up among the stored ones first and then among the registered
 * defaults; changes reach the file after a delay, on flush or on destruction. Several tests open a
 * second Settings on the same file to see what was really written. The others cover change
 * signals, JSON values and files that can't be read in full.
 */
#include "DeepInput.h"
#include "TempDir.h"

#include "platform/ManualTimeSource.h"
#include "platform/Settings.h"

#include <gtest/gtest.h>

using namespace vimek;
using vimek::json::Json;

namespace {

// Each test gets its own empty folder and clock. Settings objects are made inside the test bodies,
// so they are destroyed, and write their last changes, while both still exist.
struct SettingsFixture : ::testing::Test {
    test::TempDir dir;
    ManualTimeSource time;
    std::filesystem::path file() const { return dir / "settings.json"; }
};

} // namespace

TEST_F(SettingsFixture, DefaultsAreHeldApartFromStoredValues)
{
    Settings settings(file(), time);
    settings.registerDefaults({{"adblock", true}, {"sleepMinutes", 30}});
    EXPECT_TRUE(settings.boolValue("adblock"));
    EXPECT_FALSE(settings.isStored("adblock"));
    settings.set("adblock", false);
    EXPECT_FALSE(settings.boolValue("adblock"));
    EXPECT_TRUE(settings.isStored("adblock"));
    // Removing drops only the stored value, so the default shows through again.
    settings.remove("adblock");
    EXPECT_TRUE(settings.boolValue("adblock"));
    EXPECT_EQ(settings.intValue("sleepMinutes"), 30);
    // A key with neither a stored value nor a default yields an empty result.
    EXPECT_FALSE(settings.value("unknown"));
}

TEST_F(SettingsFixture, ChangeSignalFiresOnlyWhenTheEffectiveValueChanges)
{
    Settings settings(file(), time);
    settings.registerDefaults({{"theme", "system"}});
    int fired = 0;
    settings.changed("theme").connect([&] { ++fired; });
    settings.set("theme", "system"); // same as the default: stored, but nothing changed
    EXPECT_EQ(fired, 0);
    settings.set("theme", "dark");
    // Storing the same value again is silent, so the count stays at 1.
    settings.set("theme", "dark");
    EXPECT_EQ(fired, 1);
    // The effective value goes from "dark" back to the default "system", which is a change and
    // fires once more.
    settings.remove("theme");
    EXPECT_EQ(fired, 2);
}

TEST_F(SettingsFixture, WritesAreDebouncedAndSurviveReopen)
{
    {
        Settings settings(file(), time);
        // The ten changes take 0.1 s on the manual clock, too short for a save, so there is no
        // file yet. A full saveDelay after the last change, one must be there.
        for (int i = 0; i < 10; ++i) {
            settings.set("count", i);
            time.advance(0.01);
        }
        EXPECT_FALSE(std::filesystem::exists(file()));
        time.advance(Settings::saveDelay);
        EXPECT_TRUE(std::filesystem::exists(file()));
        settings.set("name", "x");
    } // the destructor flushes the pending change
    Settings reopened(file(), time);
    EXPECT_EQ(reopened.intValue("count"), 9);
    EXPECT_EQ(reopened.stringValue("name"), "x");
}

TEST_F(SettingsFixture, DamagedFileIsMovedAsideNotOverwritten)
{
    // Each bad start keeps its own copy beside the copies of earlier ones.
    const std::pair<const char*, const char*> runs[] = {
        {"{broken", "settings.damaged.json"}, {"[1,2,3]", "settings.damaged-2.json"}, {"\"text\"", "settings.damaged-3.json"}};
    // The first text isn't valid JSON. The other two are, but their top level is a list and a
    // string, where settings need an object.
    for (const auto& [bad, copy] : runs) {
        dir.write("settings.json", bad);
        Settings settings(file(), time);
        EXPECT_TRUE(settings.loadError());
        ASSERT_TRUE(settings.loadNotice());
        EXPECT_EQ(*settings.loadNotice(), std::string("Your settings couldn't be read, so Vimek is using the default "
                                                      "settings and kept the file as \u201c")
                + copy + "\u201d.");
        EXPECT_EQ(dir.read(copy), bad);
        // A change after a failed load makes a new settings.json, and the copy set aside must not
        // be touched by that write.
        settings.set("k", 1);
        settings.flush();
        EXPECT_EQ(dir.read(copy), bad);
        std::filesystem::remove(file());
    }
    EXPECT_EQ(dir.read("settings.damaged.json"), "{broken");
}

TEST_F(SettingsFixture, JsonValuesGoThroughTheRecordCodec)
{
    Settings settings(file(), time);
    saveDefaultsJSON(settings, "siteZoom", std::vector<double>{1.0, 1.25});
    auto zoom = loadDefaultsJSON(settings, "siteZoom", std::vector<double>{});
    EXPECT_EQ(zoom, (std::vector<double>{1.0, 1.25}));
    // A stored value of the wrong shape gives the fallback passed in, here an empty list, instead
    // of an error.
    settings.set("siteZoom", "not a list");
    EXPECT_TRUE(loadDefaultsJSON(settings, "siteZoom", std::vector<double>{}).empty());
}

TEST_F(SettingsFixture, AValueNestedDeeperThanAnyRealOneIsLeftOutAndTheOthersStay)
{
    // Read whole, the value would be written back at the next change by a recursive writer.
    const std::string deep = R"({"theme":"dark","zzz":)" + test::nestedArrays(300000) + R"(,"k":0})";
    dir.write("settings.json", deep);
    {
        Settings settings(file(), time);
        // One unreadable value is enough to report a load error, even though the rest was taken
        // over.
        EXPECT_TRUE(settings.loadError());
        EXPECT_EQ(settings.stringValue("theme"), "dark") << "the readable settings stay";
        EXPECT_FALSE(settings.isStored("zzz"));
        ASSERT_TRUE(settings.loadNotice());
        EXPECT_EQ(*settings.loadNotice(), "The setting \u201czzz\u201d couldn't be read, so Vimek is using its default "
                                          "and kept the file as it was as \u201csettings.damaged.json\u201d.");
        // This change writes the file again, now without "zzz", which is why reopening it below
        // reports no error. The text as it was survives only in the damaged copy.
        settings.set("k", 1);
        settings.flush();
    }
    EXPECT_EQ(dir.read("settings.damaged.json"), deep);
    Settings reopened(file(), time);
    EXPECT_FALSE(reopened.loadError());
    EXPECT_FALSE(reopened.loadNotice());
    EXPECT_EQ(reopened.intValue("k"), 1);
    EXPECT_EQ(reopened.stringValue("theme"), "dark");
}
