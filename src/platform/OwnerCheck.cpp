/*
 * Turns one confirm() into a series of password prompts that share a Run, which carries the
 * callback and the count of tries. Each typed password goes to a detached thread, because the
 * check blocks, and the verdict comes back through the main loop, where the Run either asks again
 * or finishes. The callbacks hold the Run themselves, so an answer still arrives after the owner
 * check is destroyed.
 */
#include "platform/OwnerCheck.h"

#include "platform/LoginPassword.h"
#include "platform/MainLoopPost.h"
#include "platform/PromptPresenter.h"

#include <cstring>
#include <thread>
#include <utility>

namespace vimek {

struct LoginPasswordOwnerCheck::Run {
    std::string reason;
    std::function<void(OwnerAnswer)> done;
    int tried = 0;
    std::string user = loginUserName();

    void finish(OwnerAnswer answer)
    {
        // Empties `done` before calling it, so a second finish() does nothing.
        if (done)
            std::exchange(done, nullptr)(answer);
    }
};

namespace {

void forget(std::string& secret)
{
    // A plain memset before clear() could be optimized away; explicit_bzero is not.
    explicit_bzero(secret.data(), secret.size());
    secret.clear();
}

} // namespace

LoginPasswordOwnerCheck::LoginPasswordOwnerCheck(PromptPresenter* prompts)
    : m_prompts(prompts)
{
}

LoginPasswordOwnerCheck::~LoginPasswordOwnerCheck()
{
    *m_alive = false;
}

void LoginPasswordOwnerCheck::confirm(const std::string& reason, std::function<void(OwnerAnswer)> done)
{
    auto run = std::make_shared<Run>();
    run->reason = reason;
    run->done = std::move(done);
    if (run->user.empty()) {
        // Answered on the main loop, never inside the caller.
        postToMainLoop([run] { run->finish(OwnerAnswer::Unavailable); });
        return;
    }
    ask(run);
}

void LoginPasswordOwnerCheck::ask(std::shared_ptr<Run> run)
{
    PromptContent prompt;
    prompt.icon = "key";
    prompt.title = "Vimek wants to " + run->reason;
    prompt.message = run->tried == 0
        ? "Type the password you sign in to this computer with, as " + run->user + ", to allow this."
        : "That isn't the password of " + run->user + ". Try again.";
    prompt.fields = { PromptField { "Login password", "", true } };
    prompt.buttons = { "Confirm", "Cancel" };
    prompt.cancel = 1;
    // Held weakly, so it expires with the owner check; the callbacks test it before they use
    // `this`.
    std::weak_ptr<bool> alive = m_alive;
    PromptPresenter& prompts = m_prompts ? *m_prompts : PromptPresenter::shared();
    prompts.present(std::move(prompt), std::nullopt, [this, alive, run](PromptResult result) {
        if (alive.expired()) {
            for (auto& value : result.values)
                forget(value);
            run->finish(OwnerAnswer::Unavailable);
            return;
        }
        // A prompt that no window could show comes back without its field: nobody was asked.
        if (result.values.size() != 1) {
            run->finish(OwnerAnswer::Unavailable);
            return;
        }
        // One copy of the typed password, wiped as soon as the system has seen it.
        auto password = std::make_shared<std::string>(result.values[0]);
        forget(result.values[0]);
        if (result.button != 0) {
            forget(*password);
            run->finish(OwnerAnswer::Cancelled);
            return;
        }
        // Counted only for a submitted password, so a cancelled prompt uses up no try.
        ++run->tried;
        // The system may take seconds over a wrong password; the main loop goes on meanwhile.
        std::thread([this, alive, run, password] {
            LoginPasswordCheck checked = checkLoginPassword(*password);
            forget(*password);
            // Back to the main loop, since `done` and the next prompt belong there and not on the
            // worker thread.
            postToMainLoop([this, alive, run, checked] {
                switch (checked) {
                case LoginPasswordCheck::Passed:
                    run->finish(OwnerAnswer::Confirmed);
                    return;
                case LoginPasswordCheck::Unavailable:
                    run->finish(OwnerAnswer::Unavailable);
                    return;
                case LoginPasswordCheck::Wrong:
                    // With three tries, a wrong password at `tried` 1 or 2 asks again, and at 3
                    // ends as Refused. The expiry test comes before ask(), which reads members of
                    // this object.
                    if (run->tried < tries && !alive.expired())
                        ask(run);
                    else
                        run->finish(OwnerAnswer::Refused);
                    return;
                }
            });
        }).detach();
    });
}

} // namespace vimek
