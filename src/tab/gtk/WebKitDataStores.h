#pragma once

#include "tab/WebsiteDataStore.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

typedef struct _WebKitNetworkSession WebKitNetworkSession;
typedef struct _WebKitDownload WebKitDownload;

namespace vimek {

// One engine network session: a folder of website data, or nothing on disk.
class WebKitDataStore final : public WebsiteDataStore {
public:
    explicit WebKitDataStore(WebKitNetworkSession* session, bool persistent);
    ~WebKitDataStore() override;
    bool isPersistent() const override { return m_persistent; }
    void cookieHeader(const std::string& url, std::function<void(std::string)> done) const override;
    void clearSite(const std::string& host, std::function<void(ClearResult)> done) override;
    WebKitNetworkSession* session() const { return m_session; }

private:
    WebKitNetworkSession* m_session;
    bool m_persistent;
};

// The process-wide registry of network sessions. Two sessions on one folder lose writes
// without a warning, so each folder gets exactly one session for the life of the process.
// Sessions are made inside the profile folder, never the engine's default session, which
// ignores the profile. Cookies of a persistent session are written to "cookies.sqlite".
class WebKitDataStores final : public WebsiteDataStores {
public:
    // Where the website data of the ordinary windows and of each space goes.
    explicit WebKitDataStores(std::filesystem::path dataRoot, std::filesystem::path cacheRoot);
    ~WebKitDataStores() override;

    // The registry of the running program, inside the profile and cache folders.
    static WebKitDataStores& shared();

    std::shared_ptr<WebsiteDataStore> defaultStore() override;
    std::shared_ptr<WebsiteDataStore> makeNonPersistentStore() override;
    std::shared_ptr<WebsiteDataStore> storeForSpace(const Uuid& spaceID) override;
    // Open persistent sessions are cleared by the engine; the folders of stores not opened
    // this run are emptied on disk, their caches too.
    void clearAll(std::function<void()> done) override;

    const std::filesystem::path& dataRoot() const { return m_dataRoot; }
    const std::filesystem::path& cacheRoot() const { return m_cacheRoot; }

    // Receives every download a navigation became, from any session, with whether that
    // session keeps its data on disk. Until one is set, the engine's own handling applies.
    using DownloadSink = std::function<void(WebKitDownload*, bool persistent)>;
    void setDownloadSink(DownloadSink sink) { m_downloadSink = std::move(sink); }

private:
    std::shared_ptr<WebKitDataStore> persistentStore(const std::string& key, const std::filesystem::path& data,
        const std::filesystem::path& cache);
    void watchDownloads(WebKitNetworkSession* session, bool persistent);

    std::filesystem::path m_dataRoot;
    std::filesystem::path m_cacheRoot;
    std::map<std::string, std::shared_ptr<WebKitDataStore>> m_stores;
    DownloadSink m_downloadSink;
};

} // namespace vimek
