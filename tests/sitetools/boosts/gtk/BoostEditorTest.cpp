/*
 * Drives a real boost editor widget against a settings file in a temporary directory and checks
 * what it stores and what it sends to the page. The hooks replace the page and the toasts with two
 * vectors, so each test acts on a control, then compares the stored boost for the host with the
 * last script recorded.
 */
#include "../../../ui/gtk/GtkTestSupport.h"
#include "TempDir.h"

#include "platform/ManualTimeSource.h"
#include "platform/Settings.h"
#include "sitetools/boosts/gtk/BoostEditor.h"

#include <gtest/gtest.h>

using namespace vimek;
using namespace vimek::gtk;

namespace {

struct BoostEditorTest : ::testing::Test {
    BoostEditorTest() { test::ensureGtk(); }

    BoostEditorHooks hooks()
    {
        BoostEditorHooks h;
        // Both hooks write into the fixture, so an editor must not outlive it; the tests keep
        // theirs as a local.
        h.runInPage = [this](const std::string& s) { scripts.push_back(s); };
        h.toast = [this](const std::string& t) { toasts.push_back(t); };
        return h;
    }

    test::TempDir dir;
    ManualTimeSource time;
    Settings settings{dir / "settings.json", time};
    // Members are built in the order declared: the settings need the directory and the clock, and
    // the boosts need the settings.
    Boosts boosts{settings};
    std::vector<std::string> scripts;
    std::vector<std::string> toasts;
};

TEST_F(BoostEditorTest, ChangesSaveAndShowLiveButTheScriptWaitsForRunNow)
{
    BoostEditor editor(boosts, "example.com", hooks());
    EXPECT_FALSE(editor.resetButton().get_sensitive());
    // 113 is stored as 115, and the page gets that same value as a zoom of 115%.
    editor.sizeSlider().set_value(113);
    EXPECT_EQ(boosts.boostForHost("example.com")->size, 115);
    EXPECT_EQ(scripts.back(), boostStyleScript("body{zoom:115%}\n"));
    EXPECT_TRUE(editor.resetButton().get_sensitive());

    size_t before = scripts.size();
    editor.scriptEditor().get_buffer()->set_text("alert(1)");
    EXPECT_EQ(boosts.boostForHost("example.com")->js, "alert(1)");
    // An edit to the script still saves and sends the style once more, which is why exactly one
    // new entry is expected.
    ASSERT_EQ(scripts.size(), before + 1);
    EXPECT_EQ(scripts.back(), boostStyleScript("body{zoom:115%}\n")) << "typing never runs the script";
    editor.runNow();
    EXPECT_EQ(scripts.back(), wrappedBoostScript("alert(1)"));

    editor.reset();
    EXPECT_FALSE(boosts.boostForHost("example.com"));
    EXPECT_EQ(scripts.back(), boostStyleScript(""));
    EXPECT_EQ(std::string(editor.scriptEditor().get_buffer()->get_text()), "");
}

TEST_F(BoostEditorTest, SwitchingOffDisablesTheLookControlsAndRemovesAnEmptyBoost)
{
    BoostEditor editor(boosts, "example.com", hooks());
    editor.onSwitch().flip();
    EXPECT_FALSE(editor.draft().on);
    EXPECT_FALSE(editor.controls().get_sensitive());
    EXPECT_TRUE(editor.cssEditor().get_sensitive());
    EXPECT_FALSE(boosts.boostForHost("example.com")) << "an off boost with nothing set is not kept";
    EXPECT_EQ(scripts.back(), boostStyleScript(""));
    editor.onSwitch().flip();
    // Back on with nothing set is still an empty boost, so nothing is stored.
    EXPECT_FALSE(boosts.boostForHost("example.com"));
}

TEST_F(BoostEditorTest, PasteTakesTheLookAndRemovingAnotherSiteLeavesThisOne)
{
    Boost other;
    other.dark = true;
    boosts.set("other.test", other);
    BoostEditor editor(boosts, "example.com", hooks());
    Boost copied;
    copied.quiet = true;
    copied.js = "x()";
    editor.pasteBoost(json::encode(copied));
    EXPECT_EQ(toasts.back(), "Pasted the look. The script wasn't pasted.");
    EXPECT_TRUE(boosts.boostForHost("example.com")->quiet);
    // The script of a pasted boost is dropped, so pasted text can't bring code to the site.
    EXPECT_EQ(boosts.boostForHost("example.com")->js, "");

    editor.removeBoost("other.test");
    EXPECT_FALSE(boosts.boostForHost("other.test"));
    EXPECT_TRUE(editor.draft().quiet);
    // Removing the edited site's own boost also resets the draft.
    editor.removeBoost("example.com");
    EXPECT_FALSE(editor.draft().quiet);
    EXPECT_TRUE(boosts.all().empty());
}

} // namespace
