#pragma once

// Website logins in memory, answered at once, for tests of the password flows. `failure`
// makes every call fail with it, as a missing or locked keyring does. With `holdLists` a
// listing waits in `heldLists` until the test answers it, as a slow keyring does.

#include "platform/WebsitePasswords.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <utility>

namespace vimek::test {

class FakePasswords final : public WebsitePasswordStore {
public:
    std::map<std::pair<std::string, std::string>, std::string> items;
    std::optional<std::string> failure;
    int saves = 0;
    int reads = 0;
    bool holdLists = false;
    std::vector<std::function<void()>> heldLists;

    void list(ListCallback done) override
    {
        if (holdLists) {
            heldLists.push_back([this, done = std::move(done)]() mutable {
                holdLists = false;
                list(std::move(done));
                holdLists = true;
            });
            return;
        }
        if (failure)
            return done(std::unexpected(Error{*failure}));
        std::vector<SavedLogin> out;
        for (const auto& [key, value] : items)
            out.push_back({key.first, key.second});
        done(std::move(out));
    }
    void password(const std::string& host, const std::string& user, PasswordCallback done) override
    {
        ++reads;
        if (failure)
            return done(std::unexpected(Error{*failure}));
        auto it = items.find({host, user});
        done(it == items.end() ? std::optional<std::string>() : std::optional<std::string>(it->second));
    }
    void save(const std::string& host, const std::string& user, const std::string& password, DoneCallback done) override
    {
        ++saves;
        if (failure)
            return done(std::unexpected(Error{*failure}));
        items[{host, user}] = password;
        done({});
    }
    void remove(const std::string& host, const std::string& user, DoneCallback done) override
    {
        items.erase({host, user});
        done({});
    }
};

} // namespace vimek::test
