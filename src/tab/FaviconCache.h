#pragma once

#include "platform/TimeSource.h"
#include "tab/FaviconFetcher.h"
#include "tab/FaviconImage.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace vimek {

// Whether a fetched icon may reach the disk. Private windows keep theirs in memory only,
// so that private browsing leaves no lasting trace in the profile.
enum class FaviconStorage { Disk, MemoryOnly };

// One small icon per site, keyed by display host: kept in memory for the life of the
// process and as "HOST.png" in the profile's "Favicons" folder, so that a restored session
// shows its icons before any page loads. Used on the main thread only.
class FaviconCache {
public:
    FaviconCache(std::filesystem::path folder, TimeSource& time, FaviconFetcher* fetcher = nullptr);
    ~FaviconCache();

    FaviconCache(const FaviconCache&) = delete;
    FaviconCache& operator=(const FaviconCache&) = delete;

    // The process-wide cache in the profile's "Favicons" folder, made on first use.
    static FaviconCache& shared();

    // The application hands in the engine adapter's fetcher; until then fetch does nothing.
    void setFetcher(FaviconFetcher* fetcher) { m_fetcher = fetcher; }
    void setLimits(const FaviconFetchLimits& limits) { m_limits = limits; }

    // The icon of a host, from memory or else from its file; none for an empty host or a
    // missing or unreadable file (a miss is tried again next time).
    FaviconImagePtr imageForHost(const std::string& host);

    // Fetches the icon at `url` for `host` and, when a usable one arrives, keeps it (in
    // memory, and on disk unless MemoryOnly) and hands it to `completion`. Only http, https
    // and data: addresses are fetched; nothing else calls back.
    void fetch(const std::string& url, const std::string& host, FaviconStorage storage,
        std::function<void(FaviconImagePtr)> completion);

    // Keeps an icon that arrived by other means (already checked, decoded and scaled) for
    // `host`, in memory and, unless MemoryOnly, on disk. None when it is no PNG within the
    // size limit or the host cannot name a file.
    FaviconImagePtr store(const std::string& host, std::string png, FaviconStorage storage);

    const std::filesystem::path& folder() const { return m_folder; }

    // Whether data is a PNG picture of at most `maxDimension` pixels each way.
    static bool isPNG(const std::string& data, int maxDimension = 1024);
    // Whether a host may name a file in the icon folder.
    static bool isUsableHost(const std::string& host);

private:
    std::filesystem::path fileFor(const std::string& host) const;
    FaviconImagePtr keep(const std::string& host, std::string png, FaviconStorage storage);

    std::filesystem::path m_folder;
    TimeSource& m_time;
    FaviconFetcher* m_fetcher;
    FaviconFetchLimits m_limits;
    std::map<std::string, FaviconImagePtr> m_mem;
    // Fetches still waiting for their answer, each with the timer that gives up on it.
    std::map<std::uint64_t, Timer> m_pending;
    std::uint64_t m_nextFetch = 0;
    // Fetch answers may arrive after the cache is gone; they check this first.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace vimek
