#include "FakePromptPresenter.h"
#include "ui/DeleteSpacePrompt.h"
#include "ui/DialogQueue.h"
#include "ui/PromptPresenter.h"

#include <glibmm/main.h>
#include <gtest/gtest.h>

using namespace vimek;

TEST(PromptResult, UnshownAnswersCancelOrMinusOne)
{
    PromptSpec promptSpec;
    promptSpec.buttons = {"A", "B"};
    EXPECT_EQ(PromptResult::unshown(promptSpec), (PromptResult{-1, {}, false}));
    promptSpec.cancel = 1;
    promptSpec.fields = {{"x", "y", false}};
    EXPECT_EQ(PromptResult::unshown(promptSpec), (PromptResult{1, {}, false}));
}

TEST(UnavailablePromptPresenter, AnswersUnshownLaterOnTheMainLoop)
{
    UnavailablePromptPresenter presenter;
    PromptSpec promptSpec;
    promptSpec.buttons = {"Allow", "Deny"};
    promptSpec.cancel = 1;
    std::optional<PromptResult> answer;
    presenter.present(promptSpec, WindowHandle{3}, [&](PromptResult r) { answer = r; });
    EXPECT_FALSE(answer) << "the answer must not arrive inside present()";
    auto context = Glib::MainContext::get_default();
    while (!answer && context->iteration(false)) {
    }
    ASSERT_TRUE(answer);
    EXPECT_EQ(*answer, (PromptResult{1, {}, false}));
    EXPECT_EQ(presenter.runModal(promptSpec).button, 1);
}

TEST(DialogQueue, ServesOneWindowInOrderAndWindowsIndependently)
{
    DialogQueue queue;
    const WindowHandle a{1}, b{2};
    std::vector<std::string> log;
    auto turn = [&](std::string name) {
        return DialogQueue::Turn{[&log, name] { log.push_back("start " + name); },
            [&log, name] { log.push_back("abandon " + name); }};
    };
    queue.request(a, turn("a1"));
    queue.request(a, turn("a2"));
    queue.request(b, turn("b1"));
    queue.request(a, turn("a3"));
    EXPECT_EQ(log, (std::vector<std::string>{"start a1", "start b1"}));
    EXPECT_EQ(queue.waiting(a), 2u);

    queue.finished(a);
    EXPECT_EQ(log.back(), "start a2");
    EXPECT_TRUE(queue.busy(a));
    queue.finished(a);
    EXPECT_EQ(log.back(), "start a3");
    queue.finished(a);
    EXPECT_FALSE(queue.busy(a));
    EXPECT_TRUE(queue.busy(b));

    // A request made while the window is free starts at once.
    queue.request(a, turn("a4"));
    EXPECT_EQ(log.back(), "start a4");
}

TEST(DialogQueue, ClosingAWindowAbandonsItsWaitingRequests)
{
    DialogQueue queue;
    const WindowHandle a{1};
    std::vector<std::string> log;
    queue.request(a, {[&] { log.push_back("start 1"); }, [&] { log.push_back("abandon 1"); }});
    queue.request(a, {[&] { log.push_back("start 2"); }, [&] { log.push_back("abandon 2"); }});
    queue.request(a, {[&] { log.push_back("start 3"); }, [&] { log.push_back("abandon 3"); }});
    queue.windowClosed(a);
    EXPECT_EQ(log, (std::vector<std::string>{"start 1", "abandon 2", "abandon 3"}));
    EXPECT_FALSE(queue.busy(a));
    queue.finished(a); // the dialog that was on screen ends late: nothing more starts
    EXPECT_EQ(log.size(), 3u);
}

TEST(DeleteSpacePrompt, CountsTabsAndAsksDestructively)
{
    struct Case {
        int count;
        const char* message;
    };
    for (const Case& c : {Case{1, "Its 1 tab close with it. Favorites stay. You can undo this for a few seconds."},
             Case{3, "Its 3 tabs close with it. Favorites stay. You can undo this for a few seconds."}}) {
        auto promptSpec = deleteSpacePrompt("Work", c.count);
        EXPECT_EQ(promptSpec.title, "Delete \u201CWork\u201D?");
        EXPECT_EQ(promptSpec.message, c.message);
        EXPECT_EQ(promptSpec.buttons, (std::vector<std::string>{"Delete Space", "Cancel"}));
        EXPECT_EQ(promptSpec.cancel, 1);
        EXPECT_TRUE(promptSpec.destructive);
        EXPECT_EQ(promptSpec.icon, "trash");
    }
}

TEST(DeleteSpacePrompt, DeletesOnlyWhenEmptyOrConfirmed)
{
    test::FakePromptPresenter presenter;
    int deleted = 0;
    confirmDeleteSpace(presenter, WindowHandle{4}, "Empty", 0, [&] { ++deleted; });
    EXPECT_EQ(deleted, 1);
    EXPECT_TRUE(presenter.asked.empty());

    confirmDeleteSpace(presenter, WindowHandle{4}, "Work", 2, [&] { ++deleted; });
    confirmDeleteSpace(presenter, WindowHandle{4}, "Home", 1, [&] { ++deleted; });
    ASSERT_EQ(presenter.pending(), 2u);
    EXPECT_EQ(presenter.asked[0].window, WindowHandle{4});
    presenter.answer(1); // Cancel (or Escape) keeps the space
    EXPECT_EQ(deleted, 1);
    presenter.answer(0);
    EXPECT_EQ(deleted, 2);
}
