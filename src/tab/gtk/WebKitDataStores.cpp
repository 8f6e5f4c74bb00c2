/*
 * Opens WebKit network sessions, keeps the persistent ones in a map by key, and reads or clears
 * the data in them. The default store and the spaces' stores go through persistentStore, which
 * opens a session at the first request and hands out the same one afterwards; private sessions are
 * made fresh and stay out of the map. The cookie and clearing calls are asynchronous: each puts
 * its callback in a heap object that the engine passes back, and the completion handler frees it.
 * clearAll relies on the map to tell open folders from those it can empty on disk.
 */
#include "tab/gtk/WebKitDataStores.h"

#include "platform/Paths.h"
#include "tab/WebsiteDataFolders.h"

#include <glibmm/main.h>

#include <libsoup/soup.h>
#include <webkit/webkit.h>

#include <memory>

namespace vimek {

// Takes over the caller's reference to the session, which the destructor gives back.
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

// The signal carries a bare pointer to this registry, so the registry has to outlive the sessions
// it watches. The sink is looked up when a download starts, so one set later also serves sessions
// already open.
void WebKitDataStores::watchDownloads(WebKitNetworkSession* session, bool persistent)
{
    // A C callback can't capture persistent, so there is one handler for each value. The plus
    // signs turn both lambdas into plain function pointers, giving the conditional a common type.
    auto handler = persistent
        ? +[](WebKitNetworkSession*, WebKitDownload* download, gpointer self) {
              auto* stores = static_cast<WebKitDataStores*>(self);
              if (stores->m_downloadSink)
                  stores->m_downloadSink(download, true);
          }
        : +[](WebKitNetworkSession*, WebKitDownload* download, gpointer self) {
              auto* stores = static_cast<WebKitDataStores*>(self);
              if (stores->m_downloadSink)
                  stores->m_downloadSink(download, false);
          };
    g_signal_connect(session, "download-started", G_CALLBACK(handler), this);
}

// The key alone decides which store comes back: once it is known, the two paths are not looked at.
// A key must therefore always be used with the same folders.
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
    watchDownloads(session, true);
    // The map's own reference keeps the session open after the last page using it has gone.
    store = std::make_shared<WebKitDataStore>(session, true);
    return store;
}

std::shared_ptr<WebsiteDataStore> WebKitDataStores::defaultStore()
{
    return persistentStore("default", m_dataRoot / "Default", m_cacheRoot / "Default");
}

std::shared_ptr<WebsiteDataStore> WebKitDataStores::storeForSpace(const Uuid& spaceID)
{
    // The id serves as both key and folder name, and clearAll depends on the two being equal.
    auto name = spaceID.string();
    return persistentStore(name, m_dataRoot / "Spaces" / name, m_cacheRoot / "Spaces" / name);
}

// Each call gives a separate session. The registry keeps no reference to it, so clearAll doesn't
// reach it.
std::shared_ptr<WebsiteDataStore> WebKitDataStores::makeNonPersistentStore()
{
    WebKitNetworkSession* session = webkit_network_session_new_ephemeral();
    watchDownloads(session, false);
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
            // Stays empty when there are no cookies or the lookup fails; the caller can't tell the
            // two apart.
            std::string header;
            if (cookies) {
                GSList* list = nullptr;
                // libsoup wants a singly linked list. Walking from the tail and prepending keeps
                // the order: for a, b, c the list grows as c, then b c, then a b c.
                for (GList* item = g_list_last(cookies); item; item = item->prev)
                    list = g_slist_prepend(list, item->data);
                gchar* text = soup_cookies_to_cookie_header(list);
                header = text ? text : "";
                g_free(text);
                // Both lists point to the same cookies, so this frees only the links and the next
                // line frees the cookies, once.
                g_slist_free(list);
                g_list_free_full(cookies, reinterpret_cast<GDestroyNotify>(soup_cookie_free));
            }
            (*done)(header);
        },
        callback);
}

// Works in two asynchronous steps: fetch the records of all sites, then remove those that belong
// to the host. The result counts records, not cookies or bytes: if 2 of 5 records match, done gets
// 2. With no match it gets 0 and nothing is removed; an error in either step gives its message.
void WebKitDataStore::clearSite(const std::string& host, std::function<void(ClearResult)> done)
{
    struct Call {
        std::string host;
        std::function<void(ClearResult)> done;
    };
    WebKitWebsiteDataManager* manager = webkit_network_session_get_website_data_manager(m_session);
    webkit_website_data_manager_fetch(manager, WEBKIT_WEBSITE_DATA_ALL, nullptr,
        +[](GObject* source, GAsyncResult* result, gpointer data) {
            std::unique_ptr<Call> call(static_cast<Call*>(data));
            auto* manager = WEBKIT_WEBSITE_DATA_MANAGER(source);
            GError* error = nullptr;
            GList* records = webkit_website_data_manager_fetch_finish(manager, result, &error);
            if (error) {
                std::string reason = error->message;
                g_error_free(error);
                call->done(std::unexpected(reason));
                return;
            }
            GList* matching = nullptr;
            int count = 0;
            for (GList* item = records; item; item = item->next) {
                auto* record = static_cast<WebKitWebsiteData*>(item->data);
                const char* name = webkit_website_data_get_name(record);
                if (name && websiteDataBelongsToSite(name, call->host)) {
                    matching = g_list_prepend(matching, record);
                    ++count;
                }
            }
            if (!matching) {
                g_list_free_full(records, reinterpret_cast<GDestroyNotify>(webkit_website_data_unref));
                call->done(0);
                return;
            }
            // The engine reports only whether the removal worked, so the count travels along with
            // the callback.
            struct Removal {
                int count;
                std::function<void(ClearResult)> done;
            };
            webkit_website_data_manager_remove(manager, WEBKIT_WEBSITE_DATA_ALL, matching, nullptr,
                +[](GObject* source, GAsyncResult* result, gpointer data) {
                    std::unique_ptr<Removal> removal(static_cast<Removal*>(data));
                    GError* error = nullptr;
                    if (!webkit_website_data_manager_remove_finish(WEBKIT_WEBSITE_DATA_MANAGER(source), result, &error)) {
                        std::string reason = error ? error->message : "unknown error";
                        g_clear_error(&error);
                        removal->done(std::unexpected(reason));
                        return;
                    }
                    removal->done(removal->count);
                },
                new Removal{count, std::move(call->done)});
            // The matching list borrows its records from the full list: only its links are freed
            // here, and each record is released once, below.
            g_list_free(matching);
            g_list_free_full(records, reinterpret_cast<GDestroyNotify>(webkit_website_data_unref));
        },
        new Call{host, std::move(done)});
}

void WebKitDataStores::clearAll(std::function<void()> done)
{
    // Folders whose session is open are the engine's to clear: it holds their databases.
    std::set<std::string> open;
    std::vector<WebKitNetworkSession*> sessions;
    for (auto& [key, store] : m_stores) {
        if (!store)
            continue;
        // The set holds folder names. Only the default store's key differs from its folder's name.
        open.insert(key == "default" ? "Default" : key);
        sessions.push_back(store->session());
    }
    emptyWebsiteDataFolders(m_dataRoot, m_cacheRoot, open);

    // Shared by the clears of all sessions; the one that brings left to 0 frees it and calls done.
    // With 3 sessions it goes 3, 2, 1, 0.
    struct Pending {
        int left = 0;
        std::function<void()> done;
    };
    auto* pending = new Pending{int(sessions.size()), std::move(done)};
    auto finishOne = [](Pending* p) {
        if (--p->left > 0)
            return;
        // Moved out first, because the object is deleted before the callback runs.
        auto callback = std::move(p->done);
        delete p;
        if (callback)
            callback();
    };
    // With no session open, left goes from 0 to 1 and the idle callback brings it back to 0, so
    // done still runs after clearAll has returned.
    if (sessions.empty()) {
        ++pending->left;
        Glib::signal_idle().connect_once([pending, finishOne] { finishOne(pending); });
        return;
    }
    for (auto* session : sessions) {
        WebKitWebsiteDataManager* manager = webkit_network_session_get_website_data_manager(session);
        // The completion handler can't capture finishOne, so it is carried as a function pointer
        // beside the shared counter.
        struct Call {
            Pending* pending;
            void (*finish)(Pending*);
        };
        // A time span of 0 means data of any age.
        webkit_website_data_manager_clear(manager, WEBKIT_WEBSITE_DATA_ALL, 0, nullptr,
            +[](GObject* source, GAsyncResult* result, gpointer data) {
                auto* call = static_cast<Call*>(data);
                GError* error = nullptr;
                // A failed clear is logged and still counted; otherwise left would never reach 0
                // and done would never run. The caller isn't told of the failure.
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
