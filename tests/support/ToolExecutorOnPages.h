#pragma once

// A window model whose tabs are real web views, the browser's tool executor over it (with
// its bookmarks and history), and a loopback server for the pages: what the agent's tools
// act on, as an outside agent or the assistant's own run would call them.
#include "FakePromptPresenter.h"
#include "MainLoop.h"
#include "PageServer.h"
#include "TempDir.h"
#include "agent/server/BrowserToolExecutor.h"
#include "agent/server/gtk/OffscreenStage.h"
#include "library/Bookmarks.h"
#include "library/History.h"
#include "library/StoreAlerts.h"
#include "model/Browser.h"
#include "platform/Settings.h"
#include "tab/gtk/WebKitDataStores.h"
#include "tab/gtk/WebKitPageFactory.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <memory>

namespace vimek::test {

class ToolExecutorOnPages : public ::testing::Test {
protected:
    static void SetUpTestSuite() { gtk_init(); }

    ToolExecutorOnPages()
        : settings(dir / "settings.json", mainLoopTime())
        , store(dir.path() / "profile", SessionStore::Writing::Inline)
        , stores(dir / "data", dir / "cache")
        , bookmarks(dir.path() / "bookmarks.json", &alerts)
        , history(dir.path() / "history.json", mainLoopTime(), &alerts)
    {
        Browser::resetAllForTesting();
        BrowserServices services;
        services.time = &mainLoopTime();
        services.settings = &settings;
        services.sessionStore = &store;
        services.dataStores = &stores;
        services.prompts = &prompts;
        services.makePageFactory = [](Privacy) {
            WebKitPageOptions options;
            options.softwareRendering = true;
            return std::make_unique<WebKitPageFactory>(options);
        };
        window = Browser::create(Privacy::Ordinary, services);
        BrowserToolServices tools;
        tools.settings = &settings;
        tools.time = &mainLoopTime();
        tools.prompts = &prompts;
        tools.bookmarks = &bookmarks;
        tools.history = &history;
        tools.stageOffscreen = stagePageOffscreen;
        executor = std::make_unique<BrowserToolExecutor>(tools);
    }
    ~ToolExecutorOnPages() override
    {
        executor.reset();
        if (shown) {
            gtk_window_set_child(GTK_WINDOW(shown), nullptr);
            gtk_window_destroy(GTK_WINDOW(shown));
        }
        Browser::resetAllForTesting();
    }

    // Shows a tab's view in a window of its own, as the window shows its current tab, and
    // waits until it has its size; a view in no window has none.
    bool showView(GtkWidget* view)
    {
        shown = gtk_window_new();
        gtk_window_set_default_size(GTK_WINDOW(shown), 1024, 700);
        gtk_window_set_child(GTK_WINDOW(shown), view);
        gtk_window_present(GTK_WINDOW(shown));
        return pumpMainLoopUntil([&] { return gtk_widget_get_width(view) > 0; });
    }

    TempDir dir;
    Settings settings;
    SessionStore store;
    WebKitDataStores stores;
    StoreAlerts alerts;
    Bookmarks bookmarks;
    History history;
    FakePromptPresenter prompts;
    PageServer server;
    std::shared_ptr<Browser> window;
    std::unique_ptr<BrowserToolExecutor> executor;
    // The window a test shows its page in, if it does; it goes with the fixture.
    GtkWidget* shown = nullptr;
};

} // namespace vimek::test
