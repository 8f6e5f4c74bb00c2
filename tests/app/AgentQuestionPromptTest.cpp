/*
 * Sends ask_user calls through the executor and checks both ends: the dialog AgentQuestionPrompt
 * raises, as recorded by prompts, and the JSON the call completes with. Tests go through the ask
 * helper, then answer by dialog button or by the reply of the executor's open question. Either way
 * the call completes, and a question that ends without its dialog being used must withdraw it.
 */
#include "../agent/server/ExecutorFixture.h"

#include "app/AgentQuestionPrompt.h"

namespace vimek::test {
namespace {

// The ask_user question of an outside agent, shown as a dialog and answered by the user.
class AgentQuestion : public ExecutorFixture {
protected:
    AgentQuestion()
        : question(*executor, prompts, [](const Browser& b) { return b.window(); })
    {
        // The handle is set after question is built, so the prompt has to fetch the window when it
        // asks, through the function it was given.
        window->setWindow(WindowHandle { 7 });
    }

    std::optional<json::Json> ask(const std::string& text)
    {
        // Shared with the callback because the call may complete long after ask returns, when a
        // reply or a newer question ends it.
        auto answer = std::make_shared<std::optional<json::Json>>();
        executor->call("ask_user", { { "question", text } }, ToolCaller::Untrusted,
            [answer](json::Json r) { *answer = std::move(r); });
        answers.push_back(answer);
        // Still empty while the question is open; later results are read from answers.
        return *answer;
    }

    AgentQuestionPrompt question;
    std::vector<std::shared_ptr<std::optional<json::Json>>> answers;
};

TEST_F(AgentQuestion, the_dialog_hands_back_what_the_user_answered)
{
    struct Case {
        int button;
        std::string typed;
        std::string expected;
    };
    const Case cases[] = {
        { AgentQuestionPrompt::doneButton, "123456", "123456" },
        { AgentQuestionPrompt::doneButton, "", "Done." },
        { AgentQuestionPrompt::declineButton, "typed but declined", "The user declined." },
    };
    // All rounds share one executor, so each must end with no open question for the next pending
    // count to be 1.
    for (const auto& c : cases) {
        ask("What is the code?");
        ASSERT_EQ(prompts.pending(), 1u);
        const auto& asked = prompts.asked.back();
        EXPECT_EQ(asked.promptContent.title, "An AI agent is asking you");
        EXPECT_EQ(asked.promptContent.message, "What is the code?");
        ASSERT_EQ(asked.promptContent.fields.size(), 1u);
        EXPECT_EQ(asked.promptContent.fields[0].placeholder, "Your answer (or leave empty and press Done after you've done it)");
        EXPECT_EQ(asked.promptContent.buttons, (std::vector<std::string> { "Done", "Decline" }));
        EXPECT_EQ(asked.promptContent.cancel, AgentQuestionPrompt::declineButton);
        // Over the window the agents use.
        EXPECT_EQ(asked.window, WindowHandle { 7 });
        prompts.answer(c.button, std::vector<std::string> { c.typed });
        ASSERT_TRUE(*answers.back()) << c.expected;
        EXPECT_EQ(text(**answers.back()), c.expected);
        EXPECT_FALSE(executor->question());
    }
}

TEST_F(AgentQuestion, a_replaced_question_takes_its_dialog_down)
{
    ask("First?");
    ask("Second?");
    // The older call ended when the newer question came, and its dialog was withdrawn.
    ASSERT_TRUE(*answers[0]);
    ASSERT_EQ(prompts.asked.size(), 2u);
    ASSERT_TRUE(prompts.asked[0].promptContent.withdrawal);
    ASSERT_TRUE(prompts.asked[1].promptContent.withdrawal);
    EXPECT_TRUE(prompts.asked[0].promptContent.withdrawal->withdrawn());
    EXPECT_FALSE(prompts.asked[1].promptContent.withdrawal->withdrawn());
    ASSERT_TRUE(executor->question());
    EXPECT_EQ(executor->question()->text, "Second?");

    // Answered from elsewhere (the panel's card), the question's dialog goes too.
    auto reply = executor->question()->reply;
    // Copied out before the call, since answering ends the question it came from.
    reply("for the second");
    ASSERT_TRUE(*answers[1]);
    EXPECT_EQ(text(**answers[1]), "for the second");
    EXPECT_TRUE(prompts.asked[1].promptContent.withdrawal->withdrawn());
}

} // namespace
} // namespace vimek::test
