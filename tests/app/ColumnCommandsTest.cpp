/*
 * Runs window commands by name on a freshly opened browser window and checks what they leave in
 * the shared settings. The layout, folded and autoHideColumn settings are written before each
 * command and all read back after it, so a command that touches one it should leave alone is
 * caught too. A second test runs tab commands where there is no tab to act on.
 */
#include "../model/BrowserFixture.h"

#include "app/DefaultSettings.h"
#include "app/WindowCommands.h"

namespace vimek::test {
namespace {

class ColumnCommands : public BrowserFixture {
protected:
    ColumnCommands() { registerDefaultSettings(settings); }
    void run(const char* name)
    {
        auto b = open();
        EXPECT_TRUE(runWindowCommand(*b, name, std::nullopt)) << name;
    }
};

TEST_F(ColumnCommands, fold_layout_and_hide_change_the_shared_settings)
{
    struct Case {
        const char* command;
        const char* layoutBefore;
        bool foldedBefore;
        bool hiddenBefore;
        const char* layoutAfter;
        bool foldedAfter;
        bool hiddenAfter;
    };
    // An empty layout counts as the side column, so toggling it gives "top". Toggling back from
    // "top" keeps the folded state the column had.
    const Case cases[] = {
        {"fold-column", "side", false, false, "side", true, false},
        {"fold-column", "side", true, false, "side", false, false},
        // Folding from the tabs-on-top layout brings the column back first.
        {"fold-column", "top", false, false, "side", true, false},
        {"toggle-tabs-layout", "side", false, false, "top", false, false},
        {"toggle-tabs-layout", "top", true, false, "side", true, false},
        {"toggle-tabs-layout", "", false, false, "top", false, false},
        {"hide-column", "side", false, false, "side", false, true},
        {"hide-column", "side", false, true, "side", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " from " + c.layoutBefore);
        settings.set("layout", c.layoutBefore);
        settings.set("folded", c.foldedBefore);
        settings.set("autoHideColumn", c.hiddenBefore);
        run(c.command);
        EXPECT_EQ(settings.stringValue("layout"), c.layoutAfter);
        EXPECT_EQ(settings.boolValue("folded"), c.foldedAfter);
        EXPECT_EQ(settings.boolValue("autoHideColumn"), c.hiddenAfter);
    }
}

TEST_F(ColumnCommands, tab_extras_without_a_current_tab_do_nothing)
{
    auto b = open();
    for (const char* name : {"duplicate-tab", "mute-tab", "back-to-pinned-page", "rename-tab", "close-other-tabs"}) {
        // The command still reports true with nothing to act on, and opens no tab of its own.
        EXPECT_TRUE(runWindowCommand(*b, name, std::nullopt)) << name;
        EXPECT_TRUE(b->tabs().empty()) << name;
    }
}

} // namespace
} // namespace vimek
