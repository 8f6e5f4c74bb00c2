#pragma once

// What the password benchmarks share: a window model over the session's Secret Service with
// `count` logins saved in it, one at a time as a person saves them, and the time
// `secret-tool` takes to list the same items, their anchor.
#include "FakePage.h"
#include "model/Browser.h"
#include "platform/LibsecretPasswords.h"
#include "platform/ManualTimeSource.h"
#include "platform/Settings.h"

#include <glib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>

namespace vimek::bench {

struct SavedLogins {
    // `hostOf(i)` is the site of login i; `name` keeps the benchmark's folder apart.
    SavedLogins(const std::string& name, int count, const std::function<std::string(int)>& hostOf)
        : folder(std::filesystem::temp_directory_path() / ("vimek-bench-" + name + "-" + std::to_string(::getpid())))
        , settings((std::filesystem::create_directories(folder), folder / "settings.json"), time)
        , store(folder / "profile", SessionStore::Writing::Inline)
    {
        // The keyring answers its calls in turn.
        for (int i = 0; i < count && error.empty(); ++i) {
            bool done = false;
            passwords.save(hostOf(i), "user" + std::to_string(i), "password-" + std::to_string(i), [&](Result<void> r) {
                if (!r)
                    error = r.error().message;
                done = true;
            });
            while (!done)
                g_main_context_iteration(nullptr, TRUE);
        }
        BrowserServices services;
        services.time = &time;
        services.settings = &settings;
        services.sessionStore = &store;
        services.dataStores = &dataStores;
        services.passwords = &passwords;
        services.makePageFactory = [](Privacy) { return std::make_unique<test::FakePageFactory>(); };
        window = Browser::create(Privacy::Ordinary, services);
    }
    ~SavedLogins() { std::filesystem::remove_all(folder); }

    std::filesystem::path folder;
    ManualTimeSource time;
    Settings settings;
    SessionStore store;
    test::FakeDataStores dataStores;
    LibsecretPasswords passwords;
    std::shared_ptr<Browser> window;
    // Why saving failed, if it did.
    std::string error;
};

// Seconds `secret-tool search --all` takes over the browser's saved logins; 0 when it failed.
inline double secretToolSeconds()
{
    auto start = std::chrono::steady_clock::now();
    int status = std::system("secret-tool search --all xdg:schema org.vimek.WebsitePassword >/dev/null 2>&1");
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return status == 0 ? seconds : 0;
}

// The anchor both password benchmarks report: `secret-tool` listing the same items, averaged
// over `runs` (0 when it could not run).
inline double secretToolMs(int runs = 3)
{
    double total = 0;
    for (int i = 0; i < runs; ++i)
        total += secretToolSeconds();
    return total / runs * 1000;
}

} // namespace vimek::bench
