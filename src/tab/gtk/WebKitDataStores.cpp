#include "tab/gtk/WebKitDataStores.h"

#include "platform/Paths.h"
#include "tab/WebsiteDataFolders.h"

#include <glibmm/main.h>

#include <webkit/webkit.h>

namespace vimek {

WebKitDataStore::WebKitDataStore(WebKitNetworkSession* session, bool persistent)
    : m_session(session)
    , m_persistent(persistent)
{
}

WebKitDataStore::~WebKitDataStore()
{
    g_object_unref(m_session);
}

WebKitDataStores::WebKitDataStores(std::filesystem::path dataRoot, std::filesystem::path cacheRoot)
    : m_dataRoot(std::move(dataRoot))
    , m_cacheRoot(std::move(cacheRoot))
{
}

WebKitDataStores::~WebKitDataStores() = default;

WebKitDataStores& WebKitDataStores::shared()
{
    static WebKitDataStores stores(paths::profileDirectory() / "WebsiteData", paths::cacheDirectory() / "WebsiteData");
    return stores;
}

void WebKitDataStores::watchDownloads(WebKitNetworkSession* session)
{
    g_signal_connect(session, "download-started", G_CALLBACK(+[](WebKitNetworkSession*, WebKitDownload* download, gpointer self) {
        auto* stores = static_cast<WebKitDataStores*>(self);
        if (stores->m_downloadSink)
            stores->m_downloadSink(download);
    }), this);
}

std::shared_ptr<WebKitDataStore> WebKitDataStores::persistentStore(const std::string& key, const std::filesystem::path& data,
    const std::filesystem::path& cache)
{
    auto& store = m_stores[key];
    if (store)
        return store;
    std::error_code ignored;
    std::filesystem::create_directories(data, ignored);
    std::filesystem::create_directories(cache, ignored);
    WebKitNetworkSession* session = webkit_network_session_new(data.c_str(), cache.c_str());
    // Without this the session keeps its cookies in memory only.
    webkit_cookie_manager_set_persistent_storage(webkit_network_session_get_cookie_manager(session),
        (data / "cookies.sqlite").c_str(), WEBKIT_COOKIE_PERSISTENT_STORAGE_SQLITE);
    watchDownloads(session);
    store = std::make_shared<WebKitDataStore>(session, true);
    return store;
}

std::shared_ptr<WebsiteDataStore> WebKitDataStores::defaultStore()
{
    return persistentStore("default", m_dataRoot / "Default", m_cacheRoot / "Default");
}

std::shared_ptr<WebsiteDataStore> WebKitDataStores::storeForSpace(const Uuid& spaceID)
{
    auto name = spaceID.string();
    return persistentStore(name, m_dataRoot / "Spaces" / name, m_cacheRoot / "Spaces" / name);
}

std::shared_ptr<WebsiteDataStore> WebKitDataStores::makeNonPersistentStore()
{
    WebKitNetworkSession* session = webkit_network_session_new_ephemeral();
    watchDownloads(session);
    return std::make_shared<WebKitDataStore>(session, false);
}

void WebKitDataStores::clearAll(std::function<void()> done)
{
    // Folders whose session is open are the engine's to clear: it holds their databases.
    std::set<std::string> open;
    std::vector<WebKitNetworkSession*> sessions;
    for (auto& [key, store] : m_stores) {
        if (!store)
            continue;
        open.insert(key == "default" ? "Default" : key);
        sessions.push_back(store->session());
    }
    emptyWebsiteDataFolders(m_dataRoot, m_cacheRoot, open);

    struct Pending {
        int left = 0;
        std::function<void()> done;
    };
    auto* pending = new Pending{int(sessions.size()), std::move(done)};
    auto finishOne = [](Pending* p) {
        if (--p->left > 0)
            return;
        auto callback = std::move(p->done);
        delete p;
        if (callback)
            callback();
    };
    if (sessions.empty()) {
        ++pending->left;
        Glib::signal_idle().connect_once([pending, finishOne] { finishOne(pending); });
        return;
    }
    for (auto* session : sessions) {
        WebKitWebsiteDataManager* manager = webkit_network_session_get_website_data_manager(session);
        struct Call {
            Pending* pending;
            void (*finish)(Pending*);
        };
        webkit_website_data_manager_clear(manager, WEBKIT_WEBSITE_DATA_ALL, 0, nullptr,
            +[](GObject* source, GAsyncResult* result, gpointer data) {
                auto* call = static_cast<Call*>(data);
                GError* error = nullptr;
                if (!webkit_website_data_manager_clear_finish(WEBKIT_WEBSITE_DATA_MANAGER(source), result, &error)) {
                    g_warning("Could not clear website data: %s", error ? error->message : "unknown error");
                    g_clear_error(&error);
                }
                call->finish(call->pending);
                delete call;
            },
            new Call{pending, finishOne});
    }
}

} // namespace vimek
