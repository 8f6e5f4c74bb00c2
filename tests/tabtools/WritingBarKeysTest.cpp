#include "tabtools/WritingBarKeys.h"

#include <gtest/gtest.h>

using namespace vimek;

namespace {

using Kind = BarKeyAction::Kind;
using Stage = WritingStage::Kind;

} // namespace

TEST(WritingBarKeys, keys_in_the_page_and_in_the_menu_stay_theirs_except_the_switch)
{
    struct Case {
        BarKey key;
        Stage stage;
        BarFocus focus;
        BarKeyAction action;
    } cases[] = {
        // Escape in the field closes the bar; the field keeps its Return and Tab.
        { BarKey::Escape, Stage::Actions, BarFocus::page(), { Kind::Close } },
        { BarKey::Escape, Stage::Working, BarFocus::page(), { Kind::Close } },
        { BarKey::Return, Stage::Preview, BarFocus::page(), {} },
        { BarKey::Tab, Stage::Actions, BarFocus::page(), {} },
        { BarKey::Switch, Stage::Actions, BarFocus::page(), { Kind::Enter, 0 } },
        { BarKey::Switch, Stage::Preview, BarFocus { BarFocus::Where::Page, 0, 3 }, { Kind::Enter, 2 } },
        { BarKey::Switch, Stage::Working, BarFocus { BarFocus::Where::Page, 0, 1 }, { Kind::Enter, 0 } },
        // The open menu walks and closes itself.
        { BarKey::Escape, Stage::Actions, BarFocus::menu(4), {} },
        { BarKey::Down, Stage::Actions, BarFocus::menu(4), {} },
        { BarKey::Return, Stage::Actions, BarFocus::menu(4), {} },
        { BarKey::Switch, Stage::Actions, BarFocus::menu(4), { Kind::Leave } },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(writingBarKey(c.key, c.stage, c.focus), c.action)
            << "key " << int(c.key) << " stage " << int(c.stage) << " where " << int(c.focus.where);
    }
}

TEST(WritingBarKeys, controls_move_round_press_and_close)
{
    struct Case {
        BarKey key;
        Stage stage;
        int index;
        int count;
        BarKeyAction action;
    } cases[] = {
        // The chips: Rewrite, Shorter, Fix Grammar, More.
        { BarKey::Tab, Stage::Actions, 0, 4, { Kind::Focus, 1 } },
        { BarKey::Tab, Stage::Actions, 3, 4, { Kind::Focus, 0 } },
        { BarKey::BackTab, Stage::Actions, 0, 4, { Kind::Focus, 3 } },
        { BarKey::Right, Stage::Actions, 1, 4, { Kind::Focus, 2 } },
        { BarKey::Left, Stage::Actions, 1, 4, { Kind::Focus, 0 } },
        { BarKey::Down, Stage::Actions, 3, 4, { Kind::Focus, 0 } },
        { BarKey::Up, Stage::Actions, 2, 4, { Kind::Focus, 1 } },
        { BarKey::Home, Stage::Actions, 2, 4, { Kind::Focus, 0 } },
        { BarKey::End, Stage::Actions, 0, 4, { Kind::Focus, 3 } },
        { BarKey::Return, Stage::Actions, 1, 4, { Kind::Press, 1 } },
        { BarKey::Space, Stage::Actions, 2, 4, { Kind::Press, 2 } },
        { BarKey::Escape, Stage::Actions, 1, 4, { Kind::Close } },
        { BarKey::Switch, Stage::Actions, 1, 4, { Kind::Leave } },
        { BarKey::Other, Stage::Actions, 1, 4, {} },
        // A lone Cancel or OK stays where it is and closes on Escape.
        { BarKey::Tab, Stage::Working, 0, 1, { Kind::Focus, 0 } },
        { BarKey::Return, Stage::Working, 0, 1, { Kind::Press, 0 } },
        { BarKey::Escape, Stage::Working, 0, 1, { Kind::Close } },
        { BarKey::Escape, Stage::Failed, 0, 1, { Kind::Close } },
        // The suggestion: Discard, Copy, Replace. Return presses the button with the
        // keyboard, as in any GTK window; the face starts on Replace.
        { BarKey::Return, Stage::Preview, 2, 3, { Kind::Press, 2 } },
        { BarKey::Return, Stage::Preview, 0, 3, { Kind::Press, 0 } },
        { BarKey::Space, Stage::Preview, 1, 3, { Kind::Press, 1 } },
        { BarKey::Escape, Stage::Preview, 2, 3, { Kind::Close } },
        { BarKey::Tab, Stage::Preview, 2, 3, { Kind::Focus, 0 } },
        // A position the face no longer has counts as its first control.
        { BarKey::Space, Stage::Working, 3, 1, { Kind::Press, 0 } },
        { BarKey::Tab, Stage::Actions, -1, 4, { Kind::Focus, 1 } },
        // A face without controls lets everything through but the way back.
        { BarKey::Tab, Stage::Actions, 0, 0, {} },
        { BarKey::Switch, Stage::Actions, 0, 0, { Kind::Leave } },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(writingBarKey(c.key, c.stage, BarFocus::control(c.index, c.count)), c.action)
            << "key " << int(c.key) << " stage " << int(c.stage) << " on " << c.index << " of " << c.count;
    }
}
