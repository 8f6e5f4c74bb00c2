#pragma once

#include "platform/Error.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vimek {

// A saved website login without its password.
struct SavedLogin {
    std::string host;
    std::string user;
    friend bool operator==(const SavedLogin&, const SavedLogin&) = default;
    friend auto operator<=>(const SavedLogin&, const SavedLogin&) = default;
};

// The website logins the browser saves in the desktop's Secret Service, one item per host
// and user, labelled "Vimek"; items of other applications are never seen. Every call is
// asynchronous and answers on the main loop; a missing or refusing Secret Service is an
// Error, never an empty success. Hosts and users are kept as given.
class WebsitePasswordStore {
public:
    virtual ~WebsitePasswordStore() = default;

    using ListCallback = std::function<void(Result<std::vector<SavedLogin>>)>;
    using PasswordCallback = std::function<void(Result<std::optional<std::string>>)>;
    using DoneCallback = std::function<void(Result<void>)>;

    // Every saved login, by host then user. Never asks to unlock the keyring.
    virtual void list(ListCallback done) = 0;
    // The password of one login; none when there is no such item. May ask to unlock.
    virtual void password(const std::string& host, const std::string& user, PasswordCallback done) = 0;
    // Adds the login or replaces its password. May ask to unlock.
    virtual void save(const std::string& host, const std::string& user, const std::string& password, DoneCallback done) = 0;
    virtual void remove(const std::string& host, const std::string& user, DoneCallback done) = 0;
};

} // namespace vimek
