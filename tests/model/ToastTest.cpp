/*
 * Drives a window's toasts with the fixture's clock, moved by hand, so that a toast can be read
 * just before and just after its hide is due. A plain toast's hide goes by the text, a button
 * toast's hide goes by an id, and queued messages wait behind whatever is up. A hide stays
 * scheduled after a newer toast has replaced its own, so several cases check that a late one
 * leaves the newer toast alone.
 */
#include "BrowserFixture.h"

using namespace vimek;
using namespace vimek::test;

class Toasts : public BrowserFixture {
protected:
    std::shared_ptr<Browser> b = open();
};

TEST_F(Toasts, plain_toast_lasts_three_point_two_seconds_and_a_newer_text_keeps_its_own_time)
{
    b->showToast("one");
    time.advance(2);
    b->showToast("two");
    time.advance(1.3); // the first hide finds another text
    EXPECT_EQ(b->toast(), "two");
    time.advance(1.9);
    EXPECT_EQ(b->toast(), "two");
    time.advance(0.01);
    EXPECT_FALSE(b->toast());
}

TEST_F(Toasts, same_text_twice_goes_with_the_first_hide)
{
    b->showToast("same");
    time.advance(2);
    b->showToast("same");
    // 2 + 1.21 is 3.21, just past the first hide at 3.2. Since a plain hide compares texts, it
    // takes the second toast too, well before 2 + 3.2 = 5.2.
    time.advance(1.21);
    EXPECT_FALSE(b->toast());
}

TEST_F(Toasts, button_toast_lasts_six_seconds_and_is_matched_by_id)
{
    b->showToast("same");
    b->showToastWithAction("same", "Undo", [] {});
    time.advance(3.3); // the plain hide sees a button and leaves it
    EXPECT_TRUE(b->toastAction());
    b->showToastWithAction("same", "Undo", [] {});
    time.advance(2.8); // the first button toast's hide finds another id
    EXPECT_TRUE(b->toastAction());
    time.advance(3.3);
    EXPECT_FALSE(b->toast());
    EXPECT_FALSE(b->toastAction());
}

TEST_F(Toasts, plain_toast_removes_the_button_at_once)
{
    b->showToastWithAction("undoable", "Undo", [] {});
    b->showToast("plain");
    EXPECT_FALSE(b->toastAction());
    time.advance(3.25);
    EXPECT_FALSE(b->toast());
}

TEST_F(Toasts, pressing_the_button_clears_first_and_runs_once)
{
    int runs = 0;
    b->showToastWithAction("Deleted", "Undo", [&] {
        ++runs;
        // The action shows a toast of its own, so the pressed one has to be cleared before the
        // action runs, or the clearing would wipe out this text.
        b->showToast("Put back.");
    });
    b->pressToastButton();
    b->pressToastButton();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(b->toast(), "Put back.");
    EXPECT_FALSE(b->toastAction());
    time.advance(3.1); // the 6 s hide of the pressed toast must not touch the new one
    EXPECT_EQ(b->toast(), "Put back.");
    time.advance(0.2);
    EXPECT_FALSE(b->toast());
}

TEST_F(Toasts, hide_after_the_window_closed_does_nothing)
{
    b->showToastWithAction("x", "Undo", [] {});
    Browser::windowClosing(*b);
    b.reset();
    // Ten seconds is past the 6 s hide, which now has to find its window gone and do nothing.
    time.advance(10);
    SUCCEED();
}

TEST_F(Toasts, queued_messages_show_one_after_another_each_for_its_whole_time)
{
    b->showToast("Tab closed.");
    b->queueToast("Bookmarks couldn't be read.");
    b->queueToast("History couldn't be read.");
    EXPECT_EQ(b->toast(), "Tab closed.") << "a queued message waits for the toast that is up";
    time.advance(Browser::toastDuration);
    EXPECT_EQ(b->toast(), "Bookmarks couldn't be read.");
    time.advance(Browser::toastDuration - 0.01);
    EXPECT_EQ(b->toast(), "Bookmarks couldn't be read.");
    time.advance(0.02);
    EXPECT_EQ(b->toast(), "History couldn't be read.");
    time.advance(Browser::toastDuration);
    EXPECT_FALSE(b->toast());
    EXPECT_EQ(b->queuedToasts(), 0u);
}

TEST_F(Toasts, a_command_toast_interrupts_a_queued_message_which_then_shows_again_in_full)
{
    b->queueToast("first");
    b->queueToast("second");
    time.advance(1);
    b->showToast("first"); // a command's toast, even with the same text
    time.advance(Browser::toastDuration);
    EXPECT_EQ(b->toast(), "first");
    // With D for toastDuration, the command's toast began at 1 and the repeat at 1 + D, so the
    // repeat stands until 1 + 2D. Had the hide of the first showing ended the command's toast at
    // D, the repeat would be over at 2D and "second" would be up here.
    time.advance(Browser::toastDuration - 0.01);
    EXPECT_EQ(b->toast(), "first") << "the interrupted message did not get its whole time again";
    int runs = 0;
    b->showToastWithAction("Deleted", "Undo", [&] { ++runs; });
    b->pressToastButton();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(b->toast(), "first");
    time.advance(Browser::toastDuration);
    EXPECT_EQ(b->toast(), "second");
    // Dismissing a queued message finishes it: unlike an interrupted one, it does not come back.
    b->dismissToast();
    EXPECT_FALSE(b->toast());
    EXPECT_EQ(b->queuedToasts(), 0u);
}
