/*
 * Checks the texts and choices behind the site panel: tracker, Boost and connection rows, whether
 * blocking applies to a site, and how stored permissions map to menu positions and back. Only the
 * blocking test needs a Settings object, kept in a temporary folder.
 */
#include "TempDir.h"

#include "platform/ManualTimeSource.h"
#include "platform/Settings.h"
#include "window/SitePanelModel.h"

#include <gtest/gtest.h>

using namespace vimek;

TEST(SitePanelModel, TrackerRowSaysHowManyAndWhetherTheyWereBlocked)
{
    // With a count of zero the text is the same whether blocking is on or off.
    EXPECT_EQ(trackerRowText(0, true), "No trackers on this page");
    EXPECT_EQ(trackerRowText(0, false), "No trackers on this page");
    EXPECT_EQ(trackerRowText(1, true), "1 tracker blocked");
    EXPECT_EQ(trackerRowText(3, true), "3 trackers blocked");
    EXPECT_EQ(trackerRowText(2, false), "2 trackers here, blocking is off");
    EXPECT_EQ(boostRowText(true), "Edit this site's Boost\u2026");
    EXPECT_EQ(boostRowText(false), "Boost this site\u2026");
    EXPECT_EQ(connectionText("https://a.test/"), "Secure connection");
    EXPECT_EQ(connectionText(""), "Not secure: what you send can be read");
}

TEST(SitePanelModel, BlockingAppliesUnlessSwitchedOffOrTheSiteIsAllowed)
{
    test::TempDir dir;
    ManualTimeSource time;
    Settings settings(dir / "settings.json", time);
    EXPECT_TRUE(blockingOn(settings, "a.test"));
    settings.set("adblockAllowedSites", nlohmann::json::array({"a.test"}));
    EXPECT_FALSE(blockingOn(settings, "a.test"));
    EXPECT_TRUE(blockingOn(settings, "b.test"));
    // b.test was still blocked a moment ago, so this shows the general switch wins without any
    // entry in the allowed list.
    settings.set("adblock", false);
    EXPECT_FALSE(blockingOn(settings, "b.test"));
}

TEST(SitePanelModel, PermissionRowsAskOnlyForWhatSitesRequest)
{
    std::vector<std::string> raws;
    for (const auto& kind : permissionKinds())
        raws.push_back(kind.raw);
    // The order matters as well as the content: the lines below pick camera by index 0 and
    // autoplay by index 4.
    EXPECT_EQ(raws, (std::vector<std::string>{"camera", "microphone", "notifications", "location", "autoplay", "popups", "downloads"}));
    const auto& camera = permissionKinds()[0];
    const auto& autoplay = permissionKinds()[4];
    // Position 0 is undecided, 1 allowed and 2 blocked. Autoplay without a decision already reads
    // as 1, while permissionDecision turns only 0 into no decision.
    EXPECT_EQ(permissionChoice(camera, std::nullopt), 0);
    EXPECT_EQ(permissionChoice(autoplay, std::nullopt), 1) << "allowed until blocked";
    EXPECT_EQ(permissionChoice(camera, true), 1);
    EXPECT_EQ(permissionChoice(autoplay, false), 2);
    EXPECT_EQ(permissionDecision(0), std::nullopt);
    EXPECT_EQ(permissionDecision(1), std::optional<bool>(true));
    EXPECT_EQ(permissionDecision(2), std::optional<bool>(false));
}
