#pragma once

#include "platform/WebsitePasswords.h"

#include <memory>

namespace vimek {

// Website logins in the Secret Service through libsecret, under a schema of the browser's
// own (server, account, protocol "https").
class LibsecretPasswords final : public WebsitePasswordStore {
public:
    LibsecretPasswords();
    ~LibsecretPasswords() override;

    void list(ListCallback done) override;
    void password(const std::string& host, const std::string& user, PasswordCallback done) override;
    void save(const std::string& host, const std::string& user, const std::string& password, DoneCallback done) override;
    void remove(const std::string& host, const std::string& user, DoneCallback done) override;

    static constexpr const char* label = "Vimek";

private:
    // Answers that arrive after the store is gone are dropped.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace vimek
