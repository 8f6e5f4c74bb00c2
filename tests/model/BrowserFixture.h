/*
 * Sets up the window model's services in one place: each test derives from the fixture, adjusts
 * `services`, then calls open(), which hands them to Browser::create. The members depend on each
 * other in declaration order: `dir` comes first because the settings file and session store take
 * their paths from it, and it is destroyed last.
 */
#pragma once

#include "FakePage.h"
#include "TempDir.h"
#include "model/Browser.h"
#include "platform/ManualTimeSource.h"
#include "platform/Settings.h"

#include <gtest/gtest.h>

#include <memory>

namespace vimek::test {

// A window model with a manual clock, a settings file, a session store writing inline into
// a temporary profile folder, fake pages and fake website data stores.
class BrowserFixture : public ::testing::Test {
protected:
    BrowserFixture()
        : time(systemNow())
        , settings(dir / "settings.json", time)
        , store(dir.path() / "profile", SessionStore::Writing::Inline)
    {
        // Browser keeps state shared between windows, so it is cleared here and again in the
        // destructor; otherwise windows from one test would be seen by the next.
        Browser::resetAllForTesting();
        services.time = &time;
        services.settings = &settings;
        services.sessionStore = &store;
        services.dataStores = &dataStores;
        services.makePageFactory = [this](Privacy) {
            auto factory = std::make_unique<FakePageFactory>();
            // The window owns the factory; the raw pointer kept here is only for inspection and is
            // usable only while that factory lives.
            factories.push_back(factory.get());
            return factory;
        };
    }
    ~BrowserFixture() override { Browser::resetAllForTesting(); }

    std::shared_ptr<Browser> open(Privacy privacy = Privacy::Ordinary) { return Browser::create(privacy, services); }

    std::filesystem::path profile() const { return dir.path() / "profile"; }
    std::string sessionText() const { return dir.read("profile/session.json"); }
    Session savedSession() const
    {
        auto decoded = json::decode<Session>(sessionText());
        EXPECT_TRUE(decoded.has_value());
        // The failed expectation does not stop the test, so undecodable text yields an empty
        // session instead of a dereferenced empty result.
        return decoded ? *decoded : Session{};
    }
    void writeSession(const Session& s, const char* name = "session.json") const
    {
        std::filesystem::create_directories(profile());
        dir.write(std::string("profile/") + name, json::encode(s));
    }

    static TabRecord record(const Uuid& space, std::string url, bool pinned = false)
    {
        TabRecord r;
        r.space = space;
        r.url = std::move(url);
        r.title = "";
        r.pinned = pinned;
        return r;
    }

    TempDir dir;
    ManualTimeSource time;
    Settings settings;
    SessionStore store;
    FakeDataStores dataStores;
    std::vector<FakePageFactory*> factories;
    BrowserServices services;
};

} // namespace vimek::test
