#include "downloads/Downloads.h"

#include "downloads/DownloadName.h"
#include "downloads/DownloadTexts.h"
#include "platform/Files.h"
#include "platform/TimeSource.h"

#include <algorithm>

namespace vimek {

namespace {

Downloads* sharedDownloads = nullptr;

} // namespace

Downloads::Downloads(DownloadsFile file, DownloadsHooks hooks)
    : m_file(std::move(file))
    , m_hooks(std::move(hooks))
{
    auto loaded = m_file.load();
    m_items = std::move(loaded.items);
    // A download stored as running did not go on after the program ended: it reads as
    // interrupted, so that it can be tried again or removed like any other.
    for (auto& item : m_items) {
        if (item.state == DownloadState::Running) {
            item.state = DownloadState::Failed;
            item.note = "Interrupted";
        }
    }
    trim();
    if (loaded.damaged)
        toast("The downloads list could not be read. It was kept as downloads.damaged.json.");
    // Writing back at once drops what lies beyond the stored limit and creates the file.
    // The usual start reads back just what the last run wrote, which is left as it is. A
    // write waits on the disk (the file is synced), and the first page is loading
    // meanwhile: a thread of its own does it.
    auto text = DownloadsFile::encode(m_items);
    if (loaded.text == text)
        return;
    try {
        m_startupWrite = std::thread([file = m_file, text] { file.saveEncoded(text); });
    } catch (const std::system_error&) {
        m_file.saveEncoded(text);
    }
}

Downloads::~Downloads()
{
    finishStartupWrite();
    *m_alive = false;
    if (sharedDownloads == this)
        sharedDownloads = nullptr;
}

Downloads* Downloads::shared() { return sharedDownloads; }
void Downloads::setShared(Downloads* downloads) { sharedDownloads = downloads; }

const DownloadItem* Downloads::item(const Uuid& id) const
{
    auto it = std::find_if(m_items.begin(), m_items.end(), [&](const DownloadItem& i) { return i.id == id; });
    return it == m_items.end() ? nullptr : &*it;
}

DownloadItem* Downloads::find(const Uuid& id) { return const_cast<DownloadItem*>(std::as_const(*this).item(id)); }

std::optional<DownloadProgress> Downloads::progress(const Uuid& id) const
{
    auto it = m_live.find(id);
    if (it == m_live.end())
        return std::nullopt;
    return it->second.download->progress();
}

void Downloads::finishStartupWrite()
{
    if (m_startupWrite.joinable())
        m_startupWrite.join();
}

void Downloads::write()
{
    finishStartupWrite();
    m_file.save(m_items);
    m_changed.emit();
}

void Downloads::toast(const std::string& text)
{
    if (m_hooks.toast)
        m_hooks.toast(text);
}

Uuid Downloads::track(std::shared_ptr<EngineDownload> download, DownloadPrivacy privacy)
{
    DownloadItem item;
    item.id = Uuid::random();
    item.source = download->url();
    item.name = item.source ? downloadNameForURL(*item.source) : "Download";
    item.state = DownloadState::Running;
    item.date = m_hooks.time->now();
    item.privacy = privacy;
    m_live[item.id] = Live{std::move(download), std::nullopt};
    Uuid id = item.id;
    m_items.insert(m_items.begin(), std::move(item));
    trim();
    write();
    return id;
}

void Downloads::trim()
{
    // The list keeps what the file keeps: the newest items, the oldest finished ones going
    // first. A running download is never dropped, so that it stays in sight.
    for (size_t i = m_items.size(); m_items.size() > DownloadsFile::storedLimit && i-- > 0;)
        if (m_items[i].state != DownloadState::Running)
            m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(i));
}

bool Downloads::claimedByOther(const std::filesystem::path& path) const
{
    return std::any_of(m_live.begin(), m_live.end(), [&](const auto& entry) { return entry.second.claimed == path; });
}

void Downloads::decideDestination(Uuid id, const std::string& suggestedName)
{
    auto live = m_live.find(id);
    if (live == m_live.end())
        return;
    std::string name = safeDownloadName(suggestedName);
    std::filesystem::path folder = m_hooks.downloadsFolder();
    // A missing Downloads folder is made; one that cannot be made fails the download with
    // the reason rather than writing somewhere the user would not look.
    if (auto made = files::ensureDirectory(folder); !made)
        return failBeforeStart(id, "The Downloads folder " + folder.string() + " could not be made: " + made.error().message);

    if (m_hooks.askWhereToSave && m_hooks.askWhereToSave() && m_hooks.chooseDestination) {
        std::weak_ptr<bool> alive = m_alive;
        m_hooks.chooseDestination(name, folder, [this, alive, id](std::optional<std::filesystem::path> chosen) {
            if (alive.expired())
                return;
            auto entry = m_live.find(id);
            if (entry == m_live.end())
                return;
            if (!chosen) {
                // Declined: the engine gets no destination and nothing is written.
                auto download = entry->second.download;
                m_live.erase(entry);
                download->cancel();
                if (auto* item = find(id)) {
                    item->state = DownloadState::Cancelled;
                    write();
                }
                return;
            }
            setDestination(id, *chosen);
            entry->second.download->setDestination(*chosen);
            toast("Downloading " + chosen->filename().string());
        });
        return;
    }

    auto claimed = claimDownloadPath(folder, name, [this](const std::filesystem::path& p) { return claimedByOther(p); });
    if (!claimed)
        return failBeforeStart(id, claimed.error().message);
    live->second.claimed = *claimed;
    setDestination(id, *claimed);
    live->second.download->setDestination(*claimed);
    toast("Downloading " + claimed->filename().string());
}

void Downloads::setDestination(const Uuid& id, const std::filesystem::path& path)
{
    auto* item = find(id);
    if (!item)
        return;
    item->name = path.filename().string();
    item->dest = path;
    write();
}

void Downloads::failBeforeStart(Uuid id, const std::string& reason)
{
    auto entry = m_live.find(id);
    if (entry == m_live.end())
        return;
    auto download = entry->second.download;
    dropClaim(entry->second);
    // The engine's own report of the cancellation then finds no live download.
    m_live.erase(entry);
    download->cancel();
    if (auto* item = find(id)) {
        item->state = DownloadState::Failed;
        item->note = reason;
        write();
    }
    toast("Download failed: " + reason);
}

void Downloads::dropClaim(Live& live)
{
    if (!live.claimed)
        return;
    std::error_code ignored;
    std::filesystem::remove(*live.claimed, ignored);
    live.claimed.reset();
}

void Downloads::finish(Uuid id)
{
    auto entry = m_live.find(id);
    if (entry == m_live.end())
        return;
    // A server that closes the connection early can make the engine call a file complete
    // that holds only part of what the response promised: that is a failure, and the part
    // is not left behind under the file's name.
    DownloadProgress arrived = entry->second.download->progress();
    if (arrived.total >= 1 && arrived.completed < arrived.total) {
        std::string reason = "The server stopped sending after " + downloadByteText(arrived.completed) + " of "
            + downloadByteText(arrived.total) + ".";
        auto* item = find(id);
        std::optional<std::filesystem::path> written = item ? item->dest : entry->second.claimed;
        entry->second.claimed.reset();
        m_live.erase(entry);
        if (written) {
            std::error_code ignored;
            std::filesystem::remove(*written, ignored);
        }
        if (item) {
            item->state = DownloadState::Failed;
            item->note = reason;
            write();
        }
        toast("Download failed: " + reason);
        return;
    }
    m_live.erase(entry);
    auto* item = find(id);
    if (!item)
        return;
    item->state = DownloadState::Done;
    item->date = m_hooks.time->now();
    write();
    if (item->dest) {
        if (m_hooks.fileFinished)
            m_hooks.fileFinished(*item->dest, item->source, item->privacy);
        toast("Downloaded " + item->dest->filename().string());
    }
}

void Downloads::fail(Uuid id, int code, const std::string& message)
{
    auto entry = m_live.find(id);
    if (entry == m_live.end())
        return;
    dropClaim(entry->second);
    m_live.erase(entry);
    if (auto* item = find(id); item && item->state != DownloadState::Cancelled) {
        if (code == cancelledCode) {
            item->state = DownloadState::Cancelled;
            item->note.clear();
        } else {
            item->state = DownloadState::Failed;
            item->note = message;
        }
        write();
    }
    if (code != cancelledCode)
        toast("Download failed: " + message);
}

void Downloads::cancel(Uuid id)
{
    auto entry = m_live.find(id);
    if (entry == m_live.end())
        return;
    auto download = entry->second.download;
    dropClaim(entry->second);
    // Leaving the live list first makes the engine's late failure report change nothing.
    m_live.erase(entry);
    download->cancel();
    if (auto* item = find(id); item && item->state == DownloadState::Running) {
        item->state = DownloadState::Cancelled;
        item->note.clear();
        write();
    }
}

void Downloads::retry(const Uuid& id)
{
    auto* item = find(id);
    if (!item)
        return;
    if (!item->source) {
        toast("There's no address to download from.");
        return;
    }
    std::string source = *item->source;
    DownloadPrivacy privacy = item->privacy;
    if (!m_hooks.startDownload || !m_hooks.startDownload(source, privacy)) {
        toast("Open a tab first, then try again.");
        return;
    }
    // The new download is already a new item at the top; the old one goes.
    std::erase_if(m_items, [&](const DownloadItem& i) { return i.id == id; });
    write();
}

void Downloads::remove(const Uuid& id)
{
    cancel(id);
    std::erase_if(m_items, [&](const DownloadItem& i) { return i.id == id; });
    write();
}

void Downloads::clearFinished()
{
    std::erase_if(m_items, [](const DownloadItem& i) { return i.state != DownloadState::Running; });
    write();
}

bool Downloads::hasFinishedItems() const
{
    return std::any_of(m_items.begin(), m_items.end(), [](const DownloadItem& i) { return i.state != DownloadState::Running; });
}

} // namespace vimek
