/*
 * Panel keys map to a title and a first size, and two functions work out heights from the number
 * of proposed items.
 */
#include "ui/PanelTable.h"

#include <gtest/gtest.h>

using namespace vimek;

TEST(PanelTable, every_panel_has_its_key_title_and_first_size)
{
    struct Case {
        const char* key;
        const char* site;
        PanelEntry entry;
    };
    // The site appears only in the titles of the boost and perms panels.
    const Case cases[] = {
        {"downloads", "", {"downloads", "Downloads", 460, 440}},
        {"atc", "", {"atc", "Air Traffic Control", 480, 460}},
        {"privacy", "", {"privacy", "Privacy Report", 420, 560}},
        {"agentlog", "", {"agentlog", "Agent Runs", 460, 520}},
        {"boost", "example.com", {"boost", "Boost \u00B7 example.com", 400, 600}},
        {"perms", "example.com", {"perms", "Permissions \u00B7 example.com", 340, 330}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(panelEntry(c.key, c.site), c.entry) << c.key;
    // An unknown or empty key gives no entry, not a default panel.
    EXPECT_FALSE(panelEntry("settings").has_value());
    EXPECT_FALSE(panelEntry("").has_value());
}

TEST(PanelTable, proposal_panels_grow_with_what_they_propose_up_to_their_cap)
{
    struct CloseDone {
        std::size_t tabs;
        int height;
    };
    // Height is 200 plus 46 per tab: 3 tabs give 338, and 8 would give 568 but stop at 560.
    for (auto c : {CloseDone{0, 200}, CloseDone{3, 338}, CloseDone{7, 522}, CloseDone{8, 560}, CloseDone{40, 560}})
        EXPECT_EQ(closeDonePanelHeight(c.tabs), c.height) << c.tabs;
    struct Tidy {
        std::size_t groups, tabs;
        int height;
    };
    // Height is 170 plus 60 per group and 22 per tab: 2 groups and 5 tabs give 170 + 120 + 110 =
    // 400. The cap is 600.
    for (auto c : {Tidy{0, 0, 170}, Tidy{2, 5, 400}, Tidy{3, 10, 570}, Tidy{3, 12, 600}, Tidy{10, 50, 600}})
        EXPECT_EQ(tidyPanelHeight(c.groups, c.tabs), c.height) << c.groups << " groups, " << c.tabs << " tabs";
}
