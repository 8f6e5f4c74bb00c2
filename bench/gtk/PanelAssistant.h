/*
 * Sets up a browser with its assistant panel open, and searches a widget tree for the list to
 * measure. The constructor first wires the browser's services and writes the provider
 * configuration into the settings, then makes the assistant sessions, and last the browser. The
 * services hold plain addresses of the struct's own members, so those members have to outlive the
 * browser and the sessions.
 */
#pragma once

// What the assistant panel's benchmarks share: a browser with the assistant set up against
// the tests' fake provider on loopback, and a way to find the conversation's scrolled list.
#include "FakePage.h"
#include "FakeProvider.h"
#include "TempDir.h"
#include "ai/AIClient.h"
#include "ai/AIKeyStore.h"
#include "ai/AIMemory.h"
#include "ai/AISessions.h"
#include "model/Browser.h"
#include "platform/HttpClient.h"
#include "platform/SecretStore.h"
#include "platform/Settings.h"
#include "platform/TimeSource.h"

#include <gtk/gtk.h>

#include <memory>

namespace vimek::bench {

using namespace vimek::test;

// The conversation's scrolled list: the panel's first scrolled window on screen.
inline GtkWidget* firstScrolledWindow(GtkWidget* root)
{
    for (GtkWidget* child = gtk_widget_get_first_child(root); child; child = gtk_widget_get_next_sibling(child)) {
        // An unmapped child is passed over with everything beneath it, so a list on a hidden page
        // is not found.
        if (!gtk_widget_get_mapped(child))
            continue;
        // Tested before descending: of two nested scrolled windows the outer one is returned. The
        // root itself is not tested.
        if (GTK_IS_SCROLLED_WINDOW(child))
            return child;
        if (GtkWidget* found = firstScrolledWindow(child))
            return found;
    }
    return nullptr;
}

struct Assistant {
    Assistant()
        : settings(dir / "settings.json", mainLoopTime())
        , store(dir.path() / "profile", SessionStore::Writing::Inline)
    {
        services.time = &mainLoopTime();
        services.settings = &settings;
        services.sessionStore = &store;
        services.dataStores = &dataStores;
        services.makePageFactory = [](Privacy) { return std::make_unique<FakePageFactory>(); };
        settings.set("aiEnabled", true);
        AIConfig c;
        c.provider = "custom";
        c.format = "openai";
        c.baseURL = provider.baseURL();
        c.model = "fake-model";
        c.auth = "none";
        saveAIConfigDefaults(settings, AIConfig::settingsKey, c);
        AssistantServices s;
        s.settings = &settings;
        s.keys = &keys;
        s.memory = &memory;
        s.client = &client;
        assistant = std::make_unique<AISessions>(s);
        browser = Browser::create(Privacy::Ordinary, services);
        browser->setAIOpen(true);
    }
    // Runs before any member is destroyed, while the settings and stores still exist.
    ~Assistant() { Browser::resetAllForTesting(); }

    // Built in this order and destroyed in reverse: settings and store take paths from dir, keys
    // needs secrets, and client needs http and keys.
    ScopedProfile profileRoot;
    TempDir dir;
    Settings settings;
    SessionStore store;
    FakeDataStores dataStores;
    BrowserServices services;
    FakeProvider provider;
    HttpClient http{30};
    MemorySecretStore secrets;
    AIKeyStore keys{secrets};
    AIClient client{http, keys, mainLoopTime()};
    AIMemory memory{dir.path() / "ai-memory.json", settings, mainLoopTime()};
    std::unique_ptr<AISessions> assistant;
    std::shared_ptr<Browser> browser;
};

} // namespace vimek::bench
