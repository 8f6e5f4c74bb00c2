#pragma once

// A window model on fake pages, with a folder of its own for its settings and session and a
// clock that reads now: what a view over a window finds, without an engine behind its tabs.
#include "FakePage.h"
#include "TempDir.h"
#include "model/Browser.h"
#include "platform/ManualTimeSource.h"
#include "platform/Settings.h"
#include "platform/Date.h"

#include <memory>

namespace vimek::test {

struct FakeWindow {
    FakeWindow()
        : time(systemNow())
        , settings(dir / "settings.json", time)
        , store(dir.path() / "profile", SessionStore::Writing::Inline)
    {
        services.time = &time;
        services.settings = &settings;
        services.sessionStore = &store;
        services.dataStores = &dataStores;
        services.makePageFactory = [](Privacy) { return std::make_unique<FakePageFactory>(); };
        browser = Browser::create(Privacy::Ordinary, services);
    }

    TempDir dir;
    ManualTimeSource time;
    Settings settings;
    SessionStore store;
    FakeDataStores dataStores;
    BrowserServices services;
    std::shared_ptr<Browser> browser;
};

} // namespace vimek::test
