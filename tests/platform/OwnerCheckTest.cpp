/*
 * Drives the owner's password check from the question to the final answer, with a fake presenter
 * in place of the dialog and a real PAM stack behind it. LoginService writes the stack into a
 * temporary folder and points an environment variable at it, so it has to live for as long as a
 * check may run. Asked bundles one check with its prompts and its answer. A test starts the check,
 * answers the pending prompt with a button index and field texts, and turns the main loop until
 * something new arrives.
 */
#include "FakePromptPresenter.h"
#include "MainLoop.h"
#include "TempDir.h"

#include "platform/LoginPassword.h"
#include "platform/OwnerCheck.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

using namespace vimek;

namespace {

// The script below puts this between single quotes, so it must not contain one.
constexpr const char* password = "vimek-test-password";

// A PAM service of the test's own, read through VIMEK_PAM_CONFDIR: pam_exec hands the
// password that the browser's conversation gave to a script, which notes each call and
// accepts only the test's password. The browser's side (its conversation, its reading of
// the stack's answer) is the real one; only the module deciding is the test's.
class LoginService {
public:
    // Without a module the stack checks the password through the script. A named module becomes
    // the only auth rule, which lets a test set up a service that can't work.
    explicit LoginService(const std::string& module = "")
    {
        auto script = dir / "check";
        // The exit status of the last command is the verdict. The call is noted before the
        // comparison, so wrong guesses are counted as well. Null bytes are stripped from the input
        // so that only the text is compared.
        dir.write("check",
            "#!/bin/sh\n"
            "echo \"$PAM_TYPE $PAM_SERVICE $PAM_USER\" >> '" + (dir / "calls").string() + "'\n"
            "typed=$(/usr/bin/tr -d '\\000')\n"
            "[ \"$typed\" = '" + std::string(password) + "' ]\n");
        ::chmod(script.c_str(), 0700);
        // With success=1 a right password skips one rule, pam_deny, and lands on pam_permit. A
        // wrong one is ignored at the first rule and falls through to pam_deny, where requisite
        // ends the stack with a refusal.
        std::string auth = module.empty()
            ? "auth [success=1 default=ignore] pam_exec.so quiet expose_authtok " + script.string() + "\n"
              "auth requisite pam_deny.so\n"
              "auth required pam_permit.so\n"
            : "auth required " + module + "\n";
        // PAM finds a service by its file name, so this name has to match the service the browser
        // asks for. The account rule permits everyone, which leaves the decision to the auth
        // rules.
        dir.write("vimek", auth + "account required pam_permit.so\n");
        // The old value is copied into a string because the pointer from getenv may not survive
        // the setenv below.
        const char* before = std::getenv("VIMEK_PAM_CONFDIR");
        if (before)
            m_before = before;
        ::setenv("VIMEK_PAM_CONFDIR", dir.path().c_str(), 1);
    }
    ~LoginService()
    {
        // A variable that was unset is unset again rather than left empty, which is why the old
        // value is an optional.
        if (m_before)
            ::setenv("VIMEK_PAM_CONFDIR", m_before->c_str(), 1);
        else
            ::unsetenv("VIMEK_PAM_CONFDIR");
    }
    // One line per time the module was asked.
    std::vector<std::string> calls() const
    {
        // The script creates the file on its first run. Until then the stream fails to open and
        // the list is empty, which stands for "not asked".
        std::ifstream in(dir / "calls");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    test::TempDir dir;

private:
    std::optional<std::string> m_before;
};

// The check holds a pointer to prompts, so prompts is declared first and destroyed last. The
// callback in start captures this, so the object must not move while a check is running.
struct Asked {
    test::FakePromptPresenter prompts;
    LoginPasswordOwnerCheck check {&prompts};
    std::optional<OwnerAnswer> answer;

    void start(const std::string& reason)
    {
        check.confirm(reason, [this](OwnerAnswer a) { answer = a; });
    }
    bool waitForPrompt(size_t count)
    {
        // An answer also ends the wait, so that a check which finishes early doesn't leave the
        // test waiting. True therefore doesn't prove that the prompt came, and callers look at the
        // prompts as well.
        return test::runMainLoopUntil([&] { return prompts.asked.size() >= count || answer; });
    }
    std::optional<OwnerAnswer> waitForAnswer()
    {
        test::runMainLoopUntil([&] { return answer.has_value(); });
        return answer;
    }
};

} // namespace

TEST(OwnerCheck, the_browsers_own_dialog_says_why_and_the_system_checks_the_password)
{
    LoginService service;
    Asked asked;
    asked.start("show your password for example.com");
    // The first prompt is up as soon as confirm returns, with no turn of the main loop.
    ASSERT_EQ(asked.prompts.asked.size(), 1u);
    const auto& prompt = asked.prompts.asked[0].promptContent;
    EXPECT_EQ(prompt.title, "Vimek wants to show your password for example.com");
    EXPECT_NE(prompt.message.find(loginUserName()), std::string::npos) << prompt.message;
    ASSERT_EQ(prompt.fields.size(), 1u);
    EXPECT_TRUE(prompt.fields[0].secure);
    EXPECT_EQ(prompt.buttons, (std::vector<std::string>{"Confirm", "Cancel"}));
    // This is an index into the buttons, so 1 means "Cancel".
    EXPECT_EQ(prompt.cancel, 1);

    asked.prompts.answer(0, std::vector<std::string>{password});
    EXPECT_FALSE(asked.answer) << "the system answers off the main loop, and later";
    EXPECT_EQ(asked.waitForAnswer(), OwnerAnswer::Confirmed);
    EXPECT_EQ(service.calls(), std::vector<std::string>{"auth vimek " + loginUserName()});
}

TEST(OwnerCheck, a_wrong_password_may_be_typed_again_and_three_wrong_ones_refuse)
{
    LoginService service;
    {
        Asked asked;
        asked.start("fill your password for example.com");
        asked.prompts.answer(0, std::vector<std::string>{"guess"});
        ASSERT_TRUE(asked.waitForPrompt(2));
        ASSERT_EQ(asked.prompts.asked.size(), 2u);
        EXPECT_EQ(asked.prompts.asked[1].promptContent.message, "That isn't the password of " + loginUserName() + ". Try again.");
        asked.prompts.answer(0, std::vector<std::string>{password});
        EXPECT_EQ(asked.waitForAnswer(), OwnerAnswer::Confirmed);
    }
    {
        Asked asked;
        asked.start("fill your password for example.com");
        // A wrong guess leads to a new prompt until the tries are used up; the last one leads to
        // the refusal instead.
        for (size_t i = 1; i <= size_t(LoginPasswordOwnerCheck::tries); ++i) {
            ASSERT_TRUE(asked.waitForPrompt(i));
            ASSERT_EQ(asked.prompts.pending(), 1u);
            asked.prompts.answer(0, std::vector<std::string>{"guess " + std::to_string(i)});
        }
        EXPECT_EQ(asked.waitForAnswer(), OwnerAnswer::Refused);
        EXPECT_EQ(asked.prompts.asked.size(), size_t(LoginPasswordOwnerCheck::tries));
    }
    // The first block asked twice, with one wrong and one right password, and the second block
    // once per try.
    EXPECT_EQ(service.calls().size(), 2u + LoginPasswordOwnerCheck::tries);
}

TEST(OwnerCheck, a_cancel_an_unshown_prompt_and_a_service_that_cannot_check_all_refuse)
{
    {
        LoginService service;
        Asked asked;
        asked.start("export your passwords");
        // The password is right but the button is Cancel, so the button must win over the text.
        asked.prompts.answer(1, std::vector<std::string>{password});
        EXPECT_EQ(asked.waitForAnswer(), OwnerAnswer::Cancelled);
        EXPECT_TRUE(service.calls().empty()) << "a cancelled password is never checked";

        Asked unshown;
        unshown.start("export your passwords");
        // The same button index with no field texts is how the fake reports a prompt that could
        // not be shown.
        unshown.prompts.answer(1, std::vector<std::string>{});
        EXPECT_EQ(unshown.waitForAnswer(), OwnerAnswer::Unavailable) << "nobody was asked";
    }
    {
        // The right password is given below, so only the module that can't be loaded explains the
        // outcome.
        LoginService broken("pam_vimek_no_such_module.so");
        Asked asked;
        asked.start("export your passwords");
        asked.prompts.answer(0, std::vector<std::string>{password});
        EXPECT_EQ(asked.waitForAnswer(), OwnerAnswer::Unavailable) << "a check that can't run never passes";
    }
}
