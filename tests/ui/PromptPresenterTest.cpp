/*
 * These tests cover prompts that cannot be shown yet or at all. A presenter without a display
 * still answers, through the main loop, and a queue lets each window run one dialog at a time
 * while the rest wait for it to finish or for the window to close.
 */
#include "FakePromptPresenter.h"
#include "ui/DialogQueue.h"
#include "platform/PromptPresenter.h"

#include <glibmm/main.h>
#include <gtest/gtest.h>

using namespace vimek;

TEST(PromptResult, UnshownAnswersCancelOrMinusOne)
{
    PromptContent promptContent;
    promptContent.buttons = {"A", "B"};
    EXPECT_EQ(PromptResult::unshown(promptContent), (PromptResult{-1, {}, false}));
    promptContent.cancel = 1;
    // The field's initial text "y" must not appear in the result, because nobody saw or confirmed
    // it.
    promptContent.fields = {{"x", "y", false}};
    EXPECT_EQ(PromptResult::unshown(promptContent), (PromptResult{1, {}, false}));
}

TEST(UnavailablePromptPresenter, AnswersUnshownLaterOnTheMainLoop)
{
    UnavailablePromptPresenter presenter;
    PromptContent promptContent;
    promptContent.buttons = {"Allow", "Deny"};
    promptContent.cancel = 1;
    std::optional<PromptResult> answer;
    presenter.present(promptContent, WindowHandle{3}, [&](PromptResult r) { answer = r; });
    EXPECT_FALSE(answer) << "the answer must not arrive inside present()";
    auto context = Glib::MainContext::get_default();
    // The iteration does not block and returns false when nothing was dispatched, so a missing
    // answer ends the loop and fails the assertion below instead of hanging.
    while (!answer && context->iteration(false)) {
    }
    ASSERT_TRUE(answer);
    EXPECT_EQ(*answer, (PromptResult{1, {}, false}));
    EXPECT_EQ(presenter.runModal(promptContent).button, 1);
}

TEST(DialogQueue, ServesOneWindowInOrderAndWindowsIndependently)
{
    DialogQueue queue;
    const WindowHandle a{1}, b{2};
    std::vector<std::string> log;
    // The name is captured by value because the callbacks run after this lambda has returned; the
    // log outlives them and is captured by reference.
    auto turn = [&](std::string name) {
        return DialogQueue::Turn{[&log, name] { log.push_back("start " + name); },
            [&log, name] { log.push_back("abandon " + name); }};
    };
    queue.request(a, turn("a1"));
    queue.request(a, turn("a2"));
    queue.request(b, turn("b1"));
    queue.request(a, turn("a3"));
    EXPECT_EQ(log, (std::vector<std::string>{"start a1", "start b1"}));
    // The running turn is not counted: a1 has started, so only a2 and a3 wait.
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
    // Closing runs the abandon callback of each waiting request in order. Request 1 has already
    // started, so its abandon callback is not called.
    queue.windowClosed(a);
    EXPECT_EQ(log, (std::vector<std::string>{"start 1", "abandon 2", "abandon 3"}));
    EXPECT_FALSE(queue.busy(a));
    queue.finished(a); // the dialog that was on screen ends late: nothing more starts
    EXPECT_EQ(log.size(), 3u);
}
