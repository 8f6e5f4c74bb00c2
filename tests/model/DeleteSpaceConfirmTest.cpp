/*
 * Drives Browser::confirmDeleteSpace() from the question to the deletion, with a fake presenter
 * that records what was asked and holds the answer until the test gives it. The fixture opens a
 * window with two spaces, of which "Work" is the one to delete. The tests tell apart the paths
 * that delete at once, ask first, or do nothing, and one of them answers after the window is gone.
 */
#include "BrowserFixture.h"
#include "FakePromptPresenter.h"

using namespace vimek;
using namespace vimek::test;

class DeleteSpaceConfirm : public BrowserFixture {
protected:
    DeleteSpaceConfirm()
    {
        // The fake has to be in place before open(), as the window takes its services from the
        // fixture.
        services.prompts = &prompts;
        b = open();
        b->setWindow(WindowHandle { 7 });
        b->addSpace("Work");
        // Relies on addSpace() making the new space the active one.
        work = b->activeSpaceID();
    }
    // Declared before b, so it is destroyed after the fixture has let go of the window.
    FakePromptPresenter prompts;
    std::shared_ptr<Browser> b;
    Uuid work;
};

TEST_F(DeleteSpaceConfirm, a_space_without_tabs_goes_at_once)
{
    Tab& fav = b->openTab(b->makeTab(record(work, "https://fav.example/")));
    b->toggleFavorite(&fav); // favorites stay, so they do not count
    b->confirmDeleteSpace(work);
    EXPECT_TRUE(prompts.asked.empty());
    EXPECT_EQ(b->spaces().size(), 1u);
}

TEST_F(DeleteSpaceConfirm, a_space_with_tabs_is_deleted_only_when_the_user_agrees)
{
    b->openTab(b->makeTab(record(work, "https://1.example/")));
    b->openTab(b->makeTab(record(work, "https://2.example/")));
    struct Case {
        int button;
        size_t spacesLeft;
    };
    // The order matters: 1 (Cancel) and -1 (no button) leave both spaces, so the same two tabs
    // serve all rounds, while 0 deletes the space and must come last.
    for (const Case& k : { Case { 1, 2 }, Case { -1, 2 }, Case { 0, 1 } }) {
        b->confirmDeleteSpace(work);
        ASSERT_EQ(prompts.pending(), 1u);
        EXPECT_EQ(b->spaces().size(), 2u) << "nothing happens before the answer";
        const auto& asked = prompts.asked.back();
        EXPECT_EQ(asked.window, WindowHandle { 7 });
        EXPECT_TRUE(asked.promptContent.destructive);
        EXPECT_NE(asked.promptContent.title.find("Work"), std::string::npos);
        EXPECT_NE(asked.promptContent.message.find("2 tabs"), std::string::npos);
        prompts.answer(k.button);
        EXPECT_EQ(b->spaces().size(), k.spacesLeft) << k.button;
    }
    EXPECT_EQ(b->toast(), "Deleted Work and its 2 tabs");
}

TEST_F(DeleteSpaceConfirm, the_last_space_or_an_unknown_id_asks_nothing)
{
    b->confirmDeleteSpace(Uuid::random());
    // Brings the window down to one space, so the next call meets the last-space rule rather than
    // the unknown id.
    b->deleteSpace(work);
    b->confirmDeleteSpace(b->activeSpaceID());
    EXPECT_TRUE(prompts.asked.empty());
    EXPECT_EQ(b->spaces().size(), 1u);
}

TEST_F(DeleteSpaceConfirm, an_answer_after_the_window_closed_does_nothing)
{
    b->openTab(b->makeTab(record(work, "https://1.example/")));
    b->confirmDeleteSpace(work);
    // Both references have to go, the registry's and the test's, while the question is still
    // pending; the answer then runs a callback whose window no longer exists.
    Browser::resetAllForTesting();
    b.reset();
    prompts.answer(0);
    SUCCEED();
}
