/*
 * Runs WindowPromptPresenter against real GTK windows: a prompt is presented to a window's handle,
 * its dialog is fetched with dialogIn and operated through its controller or buttons, and the
 * callback receives the answer. Two clocks are involved. The dialog's focus and close delays pass
 * only when the manual time source is advanced, while answers to closed or missing windows arrive
 * through the GTK main loop, which runUntil turns.
 */
#include "GtkTestSupport.h"

#include "platform/ManualTimeSource.h"
#include "ui/gtk/VimekDialog.h"
#include "ui/gtk/WindowPromptPresenter.h"

#include <gtkmm/entry.h>
#include <gtest/gtest.h>

using namespace vimek;
using namespace vimek::gtk;

namespace {

// Button numbers in the results are indices into this list: 0 is "Sign In" and 1 is "Cancel",
// which is also what the cancel index points to.
PromptContent question(std::string title, std::vector<PromptField> fields = {})
{
    PromptContent promptContent;
    promptContent.icon = "key";
    promptContent.title = std::move(title);
    promptContent.message = "Message";
    promptContent.fields = std::move(fields);
    promptContent.buttons = {"Sign In", "Cancel"};
    promptContent.cancel = 1;
    return promptContent;
}

class Presenter : public testing::Test {
protected:
    void SetUp() override
    {
        test::ensureGtk();
        m_window = std::make_unique<Gtk::Window>();
        m_entry = Gtk::make_managed<Gtk::Entry>();
        m_window->set_child(*m_entry);
        m_window->set_default_size(600, 400);
        ASSERT_TRUE(test::showAndLayOut(*m_window, *m_entry));
        m_handle = m_presenter.handleFor(*m_window);
    }
    // The window is null when a test has already destroyed it itself.
    void TearDown() override
    {
        if (m_window)
            m_window->destroy();
    }

    // GTK gives the focus of an entry to the text widget inside it, so a match on the widget alone
    // would miss it and the ancestors count too.
    bool focusedWithin(Gtk::Widget& widget)
    {
        auto* focus = m_window->get_focus();
        return focus && (focus == &widget || focus->is_ancestor(widget));
    }
    // Emits the signal directly, without pointer events, so a button can be clicked even while its
    // dialog is closing.
    void click(Gtk::Button* button) { g_signal_emit_by_name(button->gobj(), "clicked"); }

    // Declared before the presenter, which is built with it, so it also outlives the presenter.
    ManualTimeSource m_time;
    WindowPromptPresenter m_presenter{m_time};
    std::unique_ptr<Gtk::Window> m_window;
    Gtk::Entry* m_entry = nullptr;
    // Remains usable as an argument after the window is gone, which the tests on closed windows
    // rely on.
    WindowHandle m_handle;
};

} // namespace

TEST_F(Presenter, OneDialogAtATimePerWindowEachAnsweredInOrder)
{
    std::vector<std::string> log;
    m_entry->grab_focus();
    m_presenter.present(question("First", {{"User", "ann", false}, {"Password", "", true}}), m_handle, [&](PromptResult r) {
        // The values come in the order of the fields, so the prefilled "ann" is first and the
        // typed password second.
        log.push_back("first " + std::to_string(r.button) + " " + r.values.at(0) + "/" + r.values.at(1));
        // The caller hears its answer before the next dialog is put on screen.
        EXPECT_EQ(m_presenter.dialogIn(m_handle), nullptr);
    });
    // Presented while the first dialog is up, so it has to wait its turn. The check that dialogIn
    // still shows "First" depends on that.
    m_presenter.present(question("Second"), m_handle, [&](PromptResult r) { log.push_back("second " + std::to_string(r.button)); });

    auto* first = m_presenter.dialogIn(m_handle);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->controller().promptContent().title, "First");
    ASSERT_EQ(first->fields().size(), 2u);
    // Focus reaches the first field only after this delay, not when the dialog appears.
    m_time.advance(DialogController::focusDelay);
    EXPECT_TRUE(focusedWithin(*first->fields()[0]));
    static_cast<Gtk::Editable*>(dynamic_cast<Gtk::Editable*>(first->fields()[1]))->set_text("pw");
    // Return in a field chooses button 0 and starts the closing. The log stays empty until
    // closeDelay has passed and then reads "first 0 ann/pw".
    first->controller().pressReturn(ReturnOrigin::Field);
    EXPECT_TRUE(log.empty()) << "the answer waits for the close motion";
    m_time.advance(DialogController::closeDelay);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], "first 0 ann/pw");

    auto* second = m_presenter.dialogIn(m_handle);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->controller().promptContent().title, "Second");
    // A shake that is still running must not hold up Escape, which answers with the cancel index
    // 1.
    second->shake();
    second->controller().pressEscape();
    m_time.advance(1);
    EXPECT_EQ(log.back(), "second 1");
    EXPECT_EQ(m_presenter.dialogIn(m_handle), nullptr);
    EXPECT_TRUE(focusedWithin(*m_entry)) << "focus goes back to the window's field";
}

TEST_F(Presenter, ButtonsAnswerWithTheirIndexOnce)
{
    std::vector<int> answers;
    m_presenter.present(question("Q"), m_handle, [&](PromptResult r) { answers.push_back(r.button); });
    auto* dialog = m_presenter.dialogIn(m_handle);
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->buttons().size(), 2u);
    EXPECT_TRUE(dialog->buttons()[0]->has_css_class("vimek-prominent"));
    // No time passes between the two clicks, so the second one falls into the close motion of the
    // first and must not count. Only index 1 is reported.
    click(dialog->buttons()[1]);
    click(dialog->buttons()[0]);
    m_time.advance(1);
    EXPECT_EQ(answers, (std::vector<int>{1}));
}

TEST_F(Presenter, WithoutAWindowTheAnswerIsUnshown)
{
    m_window->destroy();
    m_window.reset();
    std::optional<PromptResult> answer;
    m_presenter.present(question("Nowhere"), m_handle, [&](PromptResult r) { answer = r; });
    // The answer must not arrive inside present(). It comes from the main loop, so the caller has
    // finished its own work first.
    EXPECT_FALSE(answer);
    test::runUntil([&] { return answer.has_value(); });
    ASSERT_TRUE(answer);
    // The result names the cancel button, index 1, carries no field values and is marked as not
    // shown.
    EXPECT_EQ(*answer, (PromptResult{1, {}, false}));
}

TEST_F(Presenter, ClosingTheWindowEndsItsDialogAndTheWaitingOnes)
{
    std::vector<PromptResult> answers;
    m_presenter.present(question("On screen"), m_handle, [&](PromptResult r) { answers.push_back(r); });
    auto promptContent = question("Waiting");
    // Without a cancel button there is no index to fall back on, so this prompt is answered with
    // -1 while the one on screen gets 1.
    promptContent.cancel.reset();
    m_presenter.present(promptContent, m_handle, [&](PromptResult r) { answers.push_back(r); });
    ASSERT_NE(m_presenter.dialogIn(m_handle), nullptr);
    m_window->destroy();
    m_window.reset();
    test::runUntil([&] { return answers.size() == 2; });
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0], (PromptResult{1, {}, false}));
    EXPECT_EQ(answers[1], (PromptResult{-1, {}, false}));
    // Timers left from the destroyed dialog must not answer a prompt a second time.
    m_time.advance(1);
    EXPECT_EQ(answers.size(), 2u);
}

TEST_F(Presenter, AWithdrawnPromptGoesFromTheScreenOrIsNeverShown)
{
    // The last prompt is still on screen when the test ends: its window's closing answers it
    // later, so what the answers write to outlives the test.
    auto answers = std::make_shared<std::vector<std::string>>();
    // For the checks in this test only. The callbacks hold the shared pointer itself, which keeps
    // the vector alive for the late answer.
    auto& log = *answers;
    auto onScreen = question("On screen");
    onScreen.withdrawal = std::make_shared<PromptWithdrawal>();
    auto waiting = question("Waiting");
    waiting.withdrawal = std::make_shared<PromptWithdrawal>();
    auto withdrawOnScreen = onScreen.withdrawal, withdrawWaiting = waiting.withdrawal;
    m_presenter.present(onScreen, m_handle, [answers](PromptResult r) { answers->push_back("on screen " + std::to_string(r.button)); });
    m_presenter.present(waiting, m_handle, [answers](PromptResult r) { answers->push_back("waiting " + std::to_string(r.button)); });
    m_presenter.present(question("Last"), m_handle, [answers](PromptResult r) { answers->push_back("last " + std::to_string(r.button)); });
    ASSERT_NE(m_presenter.dialogIn(m_handle), nullptr);

    // The waiting prompt is withdrawn first, so when the one on screen goes, the next in line is
    // already withdrawn and must be passed over to reach "Last". Its own answer comes only when
    // the loop runs, which is why the log holds a single entry right after both calls.
    withdrawWaiting->withdraw();
    withdrawOnScreen->withdraw();
    EXPECT_EQ(log, (std::vector<std::string>{"on screen 1"})) << "taken down, answered as unshown";
    // Two answers and a dialog on screen mark the settled state. "Last" is open by then and has
    // not answered yet.
    test::runUntil([&] { return log.size() == 2 && m_presenter.dialogIn(m_handle); });
    EXPECT_EQ(log.back(), "waiting 1") << "the withdrawn one waiting its turn is never shown";
    auto* last = m_presenter.dialogIn(m_handle);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->controller().promptContent().title, "Last");
}

TEST_F(Presenter, WindowsShowTheirDialogsAtTheSameTime)
{
    Gtk::Window other;
    auto* label = Gtk::make_managed<Gtk::Entry>();
    other.set_child(*label);
    ASSERT_TRUE(test::showAndLayOut(other, *label));
    auto otherHandle = m_presenter.handleFor(other);
    // Asking twice for the same window gives an equal handle, so prompts from different callers
    // end up in the same queue.
    EXPECT_EQ(m_presenter.handleFor(other), otherHandle);
    m_presenter.present(question("A"), m_handle, [](PromptResult) {});
    m_presenter.present(question("B"), otherHandle, [](PromptResult) {});
    EXPECT_NE(m_presenter.dialogIn(m_handle), nullptr);
    EXPECT_NE(m_presenter.dialogIn(otherHandle), nullptr);
    // B is still open here and may be answered by the closing, so its callback captures nothing.
    other.destroy();
}
