/*
 * Tests the delete question without a Browser: first the content that deleteSpacePrompt() builds,
 * then how confirmDeleteSpace() decides between running its callback and asking. A counter raised
 * by the callback stands for the deletion.
 */
#include "FakePromptPresenter.h"
#include "model/DeleteSpacePrompt.h"

#include <gtest/gtest.h>

using namespace vimek;

TEST(DeleteSpacePrompt, CountsTabsAndAsksDestructively)
{
    struct Case {
        int count;
        const char* message;
    };
    // 1 and 3 cover both grammatical forms: the noun and the verb change together, "1 tab closes"
    // against "3 tabs close".
    for (const Case& c : {Case{1, "Its 1 tab closes with it. Favorites stay. You can undo this for a few seconds."},
             Case{3, "Its 3 tabs close with it. Favorites stay. You can undo this for a few seconds."}}) {
        auto promptContent = deleteSpacePrompt("Work", c.count);
        EXPECT_EQ(promptContent.title, "Delete \u201CWork\u201D?");
        EXPECT_EQ(promptContent.message, c.message);
        EXPECT_EQ(promptContent.buttons, (std::vector<std::string>{"Delete Space", "Cancel"}));
        // An index into the buttons above, so it has to move if their order changes.
        EXPECT_EQ(promptContent.cancel, 1);
        EXPECT_TRUE(promptContent.destructive);
        EXPECT_EQ(promptContent.icon, "trash");
    }
}

TEST(DeleteSpacePrompt, DeletesOnlyWhenEmptyOrConfirmed)
{
    test::FakePromptPresenter presenter;
    int deleted = 0;
    // With a count of 0 the callback runs before the call returns, and the presenter sees nothing.
    confirmDeleteSpace(presenter, WindowHandle{4}, "Empty", 0, [&] { ++deleted; });
    EXPECT_EQ(deleted, 1);
    EXPECT_TRUE(presenter.asked.empty());

    confirmDeleteSpace(presenter, WindowHandle{4}, "Work", 2, [&] { ++deleted; });
    confirmDeleteSpace(presenter, WindowHandle{4}, "Home", 1, [&] { ++deleted; });
    // Two questions can wait side by side. Each answer settles one of them, so the counter goes
    // from 1 to 1 on Cancel and then to 2 on Delete.
    ASSERT_EQ(presenter.pending(), 2u);
    EXPECT_EQ(presenter.asked[0].window, WindowHandle{4});
    presenter.answer(1); // Cancel (or Escape) keeps the space
    EXPECT_EQ(deleted, 1);
    presenter.answer(0);
    EXPECT_EQ(deleted, 2);
}
