#include "TempDir.h"

#include "platform/ManualTimeSource.h"
#include "platform/Settings.h"
#include "settings/IntegrationsSettings.h"

#include <gtest/gtest.h>

namespace vimek::test {
namespace {

TEST(IntegrationsSettings, each_switch_writes_its_key_before_it_is_applied)
{
    TempDir dir;
    ManualTimeSource time(systemNow());
    Settings settings(dir / "settings.json", time);
    std::vector<std::string> applied;
    bool available = true;
    IntegrationsSettings page(settings,
        {[&] { applied.push_back(std::string("hotkey off=") + (settings.boolValue("quickHotkeyOff") ? "1" : "0")); },
            [&] { return available; },
            [&] {
                applied.push_back(std::string("index on=") + (settings.boolValue("vimek.spotlight.enabled") ? "1" : "0"));
            }});
    EXPECT_TRUE(page.shortcutOn());
    EXPECT_TRUE(page.desktopSearchOn());
    page.setShortcut(false);
    page.setDesktopSearch(false);
    page.setDesktopSearch(true);
    EXPECT_EQ(applied, (std::vector<std::string>{"hotkey off=1", "index on=0", "index on=1"}));
    EXPECT_FALSE(page.shortcutOn());
    EXPECT_TRUE(page.shortcutAvailable());
    available = false;
    EXPECT_FALSE(page.shortcutAvailable());
}

} // namespace
} // namespace vimek::test
