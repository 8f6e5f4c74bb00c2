#pragma once

#include <functional>
#include <memory>
#include <string>

namespace vimek {

class PromptPresenter;

// How an owner check ended.
enum class OwnerAnswer {
    Confirmed,
    // The person at the desktop chose not to answer.
    Cancelled,
    // Answered, but with a password that isn't theirs.
    Refused,
    // Nothing on this desktop can check anyone.
    Unavailable,
};

// Asks the person at the desktop to prove they own the session before a saved password is
// used. `done` runs once on the main loop, after the question closes; only Confirmed lets
// anything go ahead.
class OwnerCheck {
public:
    virtual ~OwnerCheck() = default;
    // `reason` completes "Vimek wants to …", as in "show your password for example.com".
    virtual void confirm(const std::string& reason, std::function<void(OwnerAnswer)> done) = 0;
};

// Asks for the user's login password in the browser's own dialog, which says why, and has
// the system check it (checkLoginPassword). The keyring and everything else on the desktop
// are left exactly as they were, whatever the answer. A wrong password may be typed again,
// up to three tries in all.
class LoginPasswordOwnerCheck final : public OwnerCheck {
public:
    // Over `prompts`, or the program's shared presenter when none is given.
    explicit LoginPasswordOwnerCheck(PromptPresenter* prompts = nullptr);
    ~LoginPasswordOwnerCheck() override;
    void confirm(const std::string& reason, std::function<void(OwnerAnswer)> done) override;

    static constexpr int tries = 3;

private:
    struct Run;
    void ask(std::shared_ptr<Run> run);
    PromptPresenter* m_prompts = nullptr;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace vimek
