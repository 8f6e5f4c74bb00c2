#include "tab/FaviconCache.h"

#include "platform/Files.h"
#include "platform/ProfileSubfolder.h"

#include <algorithm>
#include <cctype>

namespace vimek {

namespace {

std::uint32_t bigEndian32(const std::string& data, size_t at)
{
    auto byte = [&](size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(data[at + i])); };
    return byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
}

std::string lowerScheme(const std::string& url)
{
    size_t colon = url.find(':');
    if (colon == std::string::npos)
        return {};
    std::string scheme = url.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return scheme;
}

} // namespace

FaviconCache::FaviconCache(std::filesystem::path folder, TimeSource& time, FaviconFetcher* fetcher)
    : m_folder(std::move(folder))
    , m_time(time)
    , m_fetcher(fetcher)
{
}

FaviconCache::~FaviconCache()
{
    *m_alive = false;
}

FaviconCache& FaviconCache::shared()
{
    static FaviconCache cache(profileSubfolder("Favicons"), mainLoopTime());
    return cache;
}

bool FaviconCache::isPNG(const std::string& data, int maxDimension)
{
    static const std::string signature("\x89PNG\r\n\x1a\n", 8);
    // Signature, then the IHDR chunk: length 13, type, width, height.
    if (data.size() < 8 + 8 + 13 + 4 || data.compare(0, 8, signature) != 0)
        return false;
    if (bigEndian32(data, 8) != 13 || data.compare(12, 4, "IHDR") != 0)
        return false;
    std::uint32_t width = bigEndian32(data, 16);
    std::uint32_t height = bigEndian32(data, 20);
    auto limit = static_cast<std::uint32_t>(maxDimension);
    return width > 0 && height > 0 && width <= limit && height <= limit;
}

bool FaviconCache::isUsableHost(const std::string& host)
{
    // The host becomes a file name: nothing that could leave the folder or hide a file.
    if (host.empty() || host.size() > 253 || host.front() == '.')
        return false;
    return std::all_of(host.begin(), host.end(), [](char c) {
        auto u = static_cast<unsigned char>(c);
        return std::isalnum(u) || c == '.' || c == '-' || c == '_' || c == ':' || c == '[' || c == ']' || u >= 0x80;
    });
}

std::filesystem::path FaviconCache::fileFor(const std::string& host) const
{
    return m_folder / (host + ".png");
}

FaviconImagePtr FaviconCache::imageForHost(const std::string& host)
{
    if (host.empty())
        return nullptr;
    if (auto it = m_mem.find(host); it != m_mem.end())
        return it->second;
    if (!isUsableHost(host))
        return nullptr;
    // A column of restored tabs looks up dozens of hosts for its first frame, most often with
    // no file: a missing file is told by one look at the folder, without an error message to
    // build for a read that fails.
    (void)files::ensureDirectory(m_folder);
    const std::filesystem::path file = fileFor(host);
    std::error_code missing;
    if (!std::filesystem::exists(file, missing))
        return nullptr;
    auto data = files::read(file);
    if (!data || !isPNG(*data, m_limits.maxDimension))
        return nullptr;
    auto image = std::make_shared<const FaviconImage>(FaviconImage{std::move(*data)});
    m_mem[host] = image;
    return image;
}

FaviconImagePtr FaviconCache::keep(const std::string& host, std::string png, FaviconStorage storage)
{
    auto image = std::make_shared<const FaviconImage>(FaviconImage{std::move(png)});
    m_mem[host] = image;
    // A failed write only costs the icon at the next launch; the tab still gets it.
    if (storage == FaviconStorage::Disk) {
        (void)files::ensureDirectory(m_folder);
        (void)files::writeAtomically(fileFor(host), image->png);
    }
    return image;
}

FaviconImagePtr FaviconCache::store(const std::string& host, std::string png, FaviconStorage storage)
{
    if (!isUsableHost(host) || !isPNG(png, m_limits.maxDimension))
        return nullptr;
    return keep(host, std::move(png), storage);
}

void FaviconCache::fetch(const std::string& url, const std::string& host, FaviconStorage storage,
    std::function<void(FaviconImagePtr)> completion)
{
    if (!m_fetcher || !isUsableHost(host))
        return;
    std::string scheme = lowerScheme(url);
    if (scheme != "http" && scheme != "https" && scheme != "data")
        return;
    // A data: address carries its bytes in itself; base64 makes them a third longer.
    if (scheme == "data" && url.size() > m_limits.maxBytes * 4 / 3 + 256)
        return;

    std::uint64_t id = m_nextFetch++;
    std::weak_ptr<bool> alive = m_alive;
    m_pending[id] = m_time.after(m_limits.timeoutSeconds, [this, alive, id] {
        if (!alive.expired())
            m_pending.erase(id);
    });
    m_fetcher->fetch(url, m_limits, [this, alive, id, host, storage, completion](std::optional<std::string> png) {
        if (alive.expired())
            return;
        auto pending = m_pending.find(id);
        if (pending == m_pending.end())
            return; // Timed out: the tab has long moved on.
        m_pending.erase(pending);
        if (!png || !isPNG(*png, m_limits.maxDimension))
            return;
        auto image = keep(host, std::move(*png), storage);
        if (completion)
            completion(image);
    });
}

} // namespace vimek
