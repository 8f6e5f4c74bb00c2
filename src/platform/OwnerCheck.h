#pragma once

#include <functional>
#include <string>

typedef struct _GDBusConnection GDBusConnection;

namespace vimek {

// Asks the person at the desktop to prove they own the session before a saved password is
// used. The browser never sees the login password: the desktop asks for it. `done` runs
// once on the main loop: true only when a check really took place and passed; anything
// that cannot check counts as a refusal.
class OwnerCheck {
public:
    virtual ~OwnerCheck() = default;
    virtual void confirm(const std::string& reason, std::function<void(bool)> done) = 0;
};

// The Secret Service's own unlock prompt: the default collection is locked and unlocked
// again, which makes the keyring ask for its password. An unlock that shows no prompt
// checked nothing, and refuses.
class SecretServiceOwnerCheck final : public OwnerCheck {
public:
    // On `bus`, or the session bus when none is given.
    explicit SecretServiceOwnerCheck(GDBusConnection* bus = nullptr);
    ~SecretServiceOwnerCheck() override;
    void confirm(const std::string& reason, std::function<void(bool)> done) override;

private:
    GDBusConnection* m_bus = nullptr;
};

} // namespace vimek
