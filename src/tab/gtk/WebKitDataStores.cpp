#include "tab/gtk/WebKitDataStores.h"

#include "platform/Paths.h"

#include <libsoup/soup.h>
#include <webkit/webkit.h>

#include <memory>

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

void WebKitDataStore::cookieHeader(const std::string& url, std::function<void(std::string)> done) const
{
    // The engine picks the cookies for this one address by the cookie rules (host-only,
    // domain, path, Secure), so a redirect to another host is asked for afresh.
    WebKitCookieManager* manager = webkit_network_session_get_cookie_manager(m_session);
    auto* callback = new std::function<void(std::string)>(std::move(done));
    webkit_cookie_manager_get_cookies(manager, url.c_str(), nullptr,
        [](GObject* source, GAsyncResult* result, gpointer data) {
            std::unique_ptr<std::function<void(std::string)>> done(static_cast<std::function<void(std::string)>*>(data));
            GList* cookies = webkit_cookie_manager_get_cookies_finish(WEBKIT_COOKIE_MANAGER(source), result, nullptr);
            std::string header;
            if (cookies) {
                GSList* list = nullptr;
                for (GList* item = g_list_last(cookies); item; item = item->prev)
                    list = g_slist_prepend(list, item->data);
                gchar* text = soup_cookies_to_cookie_header(list);
                header = text ? text : "";
                g_free(text);
                g_slist_free(list);
                g_list_free_full(cookies, reinterpret_cast<GDestroyNotify>(soup_cookie_free));
            }
            (*done)(header);
        },
        callback);
}

} // namespace vimek
