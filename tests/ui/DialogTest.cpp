/*
 * Prompts are answered in two layers here. Pure functions map Escape and Return to a button index
 * or to no answer, and a controller turns the chosen index into one delayed result. The controller
 * tests drive a manual clock, so a callback can run only when the test advances time. An accepted
 * answer starts the close at once, freezes the edited values, and reaches the callback after the
 * close delay.
 */
#include "platform/ManualTimeSource.h"
#include "ui/DialogController.h"
#include "ui/DialogKeys.h"

#include <gtest/gtest.h>

using namespace vimek;

namespace {

// The cancel index is passed on unchecked, so a test can name a button that does not exist, such
// as 5 or -3. Fields, the destructive flag and the toggle keep their defaults until a test sets
// them.
PromptContent contentWith(std::vector<std::string> buttons, std::optional<int> cancel)
{
    PromptContent promptContent;
    promptContent.icon = "questionmark";
    promptContent.title = "Title";
    promptContent.buttons = std::move(buttons);
    promptContent.cancel = cancel;
    return promptContent;
}

} // namespace

TEST(DialogKeys, EscapeAndReturnFollowTheKeyTable)
{
    struct Case {
        std::vector<std::string> buttons;
        std::optional<int> cancel;
        bool destructive;
        std::optional<int> escape;
        std::optional<int> returnElsewhere;
    };
    const std::optional<int> none;
    // Only the index and the flags decide, not the labels: with no cancel index, Escape on
    // OK/Cancel gives 0, the OK button. An empty button list still accepts index 0, so cancel 0
    // answers 0 while cancel 1 answers nothing.
    const std::vector<Case> cases = {
        {{"OK", "Cancel"}, 1, false, 1, 0},
        {{"Delete", "Cancel"}, 1, true, 1, 0},
        {{"OK", "Cancel"}, none, false, 0, 0},
        // Escape never confirms a destructive prompt that names no cancel button.
        {{"Delete", "Cancel"}, none, true, none, 0},
        {{"OK", "Cancel"}, 0, false, 0, 0},
        {{"Delete", "Cancel"}, 0, true, 0, 0},    // the caller chose it
        {{"OK", "Cancel"}, 5, false, none, 0},    // names no button: Escape does nothing
        {{"Delete", "Cancel"}, 5, true, none, 0},
        {{"OK", "Cancel"}, -3, false, none, 0},
        {{}, none, false, 0, none},               // no buttons: only a field's Return answers
        {{}, none, true, none, none},
        {{}, 0, false, 0, none},
        {{}, 1, false, none, none},
        {{}, 5, true, none, none},
    };
    for (const auto& c : cases) {
        // Each row runs with and without a text field, because the presence of a field must not
        // change what Escape or Return outside it answers.
        for (bool withFields : {false, true}) {
            auto promptContent = contentWith(c.buttons, c.cancel);
            promptContent.destructive = c.destructive;
            if (withFields)
                promptContent.fields = {{"Name", "", false}};
            // The -99 stands for an absent cancel index in the trace; no row uses it as a real
            // one.
            SCOPED_TRACE(testing::Message() << "buttons " << c.buttons.size() << " cancel " << c.cancel.value_or(-99)
                                            << " destructive " << c.destructive << " fields " << withFields);
            EXPECT_EQ(escapeAnswer(promptContent), c.escape);
            EXPECT_EQ(returnAnswer(promptContent, ReturnOrigin::Elsewhere), c.returnElsewhere);
            // Return inside a field gives 0 for every row, even with no buttons or a cancel index
            // that is out of range.
            EXPECT_EQ(returnAnswer(promptContent, ReturnOrigin::Field), 0);
        }
    }
}

// With a button as the origin, the third argument is the focused button's index, and it overrides
// the default of 0 after a range check against the button list.
TEST(DialogKeys, ReturnOnAButtonPressesThatButtonNotTheDefault)
{
    // A destructive prompt whose default button deletes: Return on Cancel must cancel.
    auto promptContent = contentWith({"Clear History", "Cancel"}, 1);
    promptContent.destructive = true;
    EXPECT_EQ(returnAnswer(promptContent, ReturnOrigin::Button, 1), 1);
    EXPECT_EQ(returnAnswer(promptContent, ReturnOrigin::Button, 0), 0);
    EXPECT_EQ(returnAnswer(promptContent, ReturnOrigin::Elsewhere), 0);
    // An agent's approval refuses by default, and allows only from the focused Allow.
    auto approval = contentWith({"Don't Allow", "Allow"}, 0);
    EXPECT_EQ(returnAnswer(approval, ReturnOrigin::Elsewhere), 0);
    EXPECT_EQ(returnAnswer(approval, ReturnOrigin::Button, 1), 1);
    // An index that names no button answers nothing.
    EXPECT_EQ(returnAnswer(approval, ReturnOrigin::Button, 2), std::nullopt);
    EXPECT_EQ(returnAnswer(approval, ReturnOrigin::Button, -1), std::nullopt);
}

TEST(DialogController, FirstAnswerWinsAndArrivesAfterTheCloseMotion)
{
    ManualTimeSource time;
    std::vector<PromptResult> answers;
    auto promptContent = contentWith({"Allow", "Deny"}, 1);
    promptContent.fields = {{"Name", "initial", false}, {"Password", "", true}};
    // Answers are collected in a vector rather than a single value, so a second delivery would
    // show up as a second element.
    DialogController dialog(promptContent, time, [&](PromptResult r) { answers.push_back(std::move(r)); });
    int closing = 0;
    dialog.closingStarted().connect([&] { ++closing; });

    EXPECT_EQ(dialog.values(), (std::vector<std::string>{"initial", ""}));
    dialog.setValue(1, "secret");
    // There are two fields, so index 7 is out of range and must leave both values as they are.
    dialog.setValue(7, "ignored");
    dialog.setChecked(false);
    dialog.submit(1);
    // Edits, clicks and keys during the close change nothing.
    dialog.setValue(0, "late");
    dialog.submit(0);
    dialog.pressReturn(ReturnOrigin::Field);
    EXPECT_EQ(closing, 1);

    // The first step stops 0.01 short of the delay and the next ends 0.01 past it, which pins the
    // delivery to that window.
    time.advance(DialogController::closeDelay - 0.01);
    EXPECT_TRUE(answers.empty());
    time.advance(0.02);
    ASSERT_EQ(answers.size(), 1u);
    // The result holds the state at submit time: button 1 rather than the later 0, and "initial"
    // rather than "late".
    EXPECT_EQ(answers[0], (PromptResult{1, {"initial", "secret"}, false}));
    time.advance(1);
    EXPECT_EQ(answers.size(), 1u);
}

TEST(DialogController, CheckedReportsToggleOnWithoutACheckbox)
{
    ManualTimeSource time;
    for (bool toggleOn : {true, false}) {
        std::optional<PromptResult> answer;
        auto promptContent = contentWith({"OK"}, std::nullopt);
        promptContent.toggleOn = toggleOn;
        DialogController dialog(promptContent, time, [&](PromptResult r) { answer = r; });
        // One button, no cancel index and no destructive flag make Escape answer 0, so this also
        // checks that the toggle state travels with an Escape answer.
        dialog.pressEscape();
        time.advance(1);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->button, 0);
        EXPECT_EQ(answer->checked, toggleOn);
    }
}

TEST(DialogController, DoneMayDestroyTheDialog)
{
    ManualTimeSource time;
    int answered = 0;
    // The pointer is declared empty before the controller is built, so that the callback can
    // capture it by reference and reset it. The controller is then destroyed while its own
    // callback runs, and must not touch its members after the callback returns.
    std::unique_ptr<DialogController> dialog;
    dialog = std::make_unique<DialogController>(contentWith({"OK"}, 0), time, [&](PromptResult) {
        ++answered;
        dialog.reset();
    });
    dialog->pressReturn(ReturnOrigin::Elsewhere);
    time.advance(1);
    EXPECT_EQ(answered, 1);
    EXPECT_FALSE(dialog);
}

TEST(DialogController, EscapeWithoutAnAnsweringButtonDoesNothing)
{
    ManualTimeSource time;
    bool answered = false;
    // Cancel index 5 names neither of the two buttons. Advancing a full second also rules out an
    // answer that is merely delayed.
    DialogController dialog(contentWith({"OK", "Cancel"}, 5), time, [&](PromptResult) { answered = true; });
    dialog.pressEscape();
    time.advance(1);
    EXPECT_FALSE(dialog.closing());
    EXPECT_FALSE(answered);
}
