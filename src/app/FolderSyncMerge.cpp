#include "app/FolderSyncMerge.h"

#include "library/Bookmarks.h"
#include "app/ImportedTabs.h"
#include "app/SyncedBookmarks.h"
#include "library/LibraryEntry.h"
#include "model/Browser.h"
#include "platform/Files.h"
#include "platform/MainLoopPost.h"

#include <glib.h>

#include <algorithm>
#include <set>
#include <thread>

namespace vimek {

namespace {

std::filesystem::path syncFile(Settings& settings)
{
    auto folder = settings.stringValue("syncFolder");
    if (folder.empty())
        return {};
    return std::filesystem::path(folder) / syncFileName;
}

// The `saved` of the last file merged from each install, by its id.
constexpr const char* mergedFromKey = "syncMergedFrom";

double lastMergedFrom(Settings& settings, const std::string& machineID)
{
    auto merged = settings.value(mergedFromKey);
    if (!merged || !merged->is_object())
        return 0;
    auto it = merged->find(machineID);
    return it != merged->end() && it->is_number() ? it->get<double>() : 0;
}



// The payload of the file at `path`: none when there is no file; why, when the file is
// there but can't be read or doesn't decode (not JSON, the wrong shape, nested deeper than
// any file we write).
Result<std::optional<FolderSyncPayload>> readPayload(const std::filesystem::path& path)
{
    std::error_code error;
    if (!std::filesystem::exists(path, error))
        return std::nullopt;
    auto text = files::read(path);
    if (!text)
        return std::unexpected(text.error());
    auto payload = json::decode<FolderSyncPayload>(*text);
    if (!payload)
        return std::unexpected(payload.error());
    return std::optional(std::move(*payload));
}

// The file is left as it is: it is the other computer's, and this computer's next save
// writes a readable one in its place.
void tellRefused(Browser& window, const Error& why)
{
    window.showToast(std::string("\"") + syncFileName + "\" couldn't be read, so nothing was synced from it (" + why.message
        + ").");
}

// What became of this computer's bookmarks in a merge.
struct BookmarksMerged {
    bool unreadable = false;       // the store couldn't be read, so nothing was replaced
    std::size_t leftOut = 0;       // the file's links that aren't web addresses
    std::size_t replaced = 0;      // addresses this computer had and the file didn't
    std::filesystem::path copy;    // where the tree from before is kept
    bool copyFailed = false;       // no copy could be written, so nothing was replaced
};

// Replaces the tree with the file's web links, keeping the old tree in a numbered copy.
BookmarksMerged replaceBookmarks(Bookmarks& store, const json::Json& tree)
{
    BookmarksMerged merged;
    auto items = json::decodeValue<std::vector<Bookmark>>(tree);
    if (!items || items->empty())
        return merged;
    auto synced = webBookmarksOnly(std::move(*items));
    merged.leftOut = synced.leftOut;
    if (synced.items.empty())
        return merged;
    store.finishLoading();
    if (store.loadOutcome() == LoadOutcome::Unreadable) {
        merged.unreadable = true;
        return merged;
    }
    if (store.items() == synced.items)
        return merged;
    // The tree is replaced whole, as the other computer has it, but what this computer had
    // is kept in a copy of its own: an earlier merge's copy is never written over.
    if (!store.items().empty()) {
        auto copy = keepBeforeSyncCopy(store.file(), json::encode(store.items()));
        if (!copy) {
            merged.copyFailed = true;
            return merged;
        }
        merged.copy = *copy;
        merged.replaced = addressesMissingFrom(store.items(), synced.items);
    }
    store.commit(std::move(synced.items));
    return merged;
}

std::string plural(std::size_t n, const char* one, const char* many)
{
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// "Synced from Laptop", and plainly what the merge did to the user's bookmarks.
std::string syncedToast(const std::string& machine, const BookmarksMerged& merged)
{
    std::string told = "Synced from " + machine;
    if (merged.unreadable)
        return told + ". Your bookmarks couldn't be read, so the synced ones weren't kept.";
    if (merged.copyFailed)
        return told + ". Your bookmarks couldn't be copied aside, so the synced ones weren't kept.";
    if (merged.replaced)
        told += ". Its bookmarks replaced yours; " + plural(merged.replaced, "address", "addresses")
            + " only this computer had " + (merged.replaced == 1 ? "is" : "are") + " kept in " + merged.copy.string();
    if (merged.leftOut)
        told += ". " + plural(merged.leftOut, "bookmark that isn't a web address was", "bookmarks that aren't web addresses were")
            + " left out";
    if (merged.replaced || merged.leftOut)
        told += ".";
    return told;
}

} // namespace

SyncFileVerdict syncFileVerdict(const FolderSyncPayload& payload, Settings& settings)
{
    if (payload.machineID) {
        if (*payload.machineID == syncMachineID(settings))
            return SyncFileVerdict::Ours;
        return payload.saved.unix() > lastMergedFrom(settings, *payload.machineID) ? SyncFileVerdict::Merge
                                                                                    : SyncFileVerdict::NotNewer;
    }
    // Without an id, the computer's name proves nothing: hosts are often all "debian". This
    // install's own file is older than its last write (syncLastMerged is set at each write),
    // so the time alone keeps it from being merged back.
    return payload.saved.unix() > settings.doubleValue("syncLastMerged") ? SyncFileVerdict::Merge
                                                                          : SyncFileVerdict::NotNewer;
}

void mergeFolderSyncPayload(Browser& window, const FolderSyncPayload& payload, Bookmarks& store)
{
    std::vector<Space> added;
    for (size_t i = 0; i < payload.spaces.size(); ++i) {
        Space space = payload.spaces[i];
        bool known = std::any_of(window.spaces().begin(), window.spaces().end(), [&](const Space& s) { return s.id == space.id; });
        if (known)
            continue;
        space.color = importedSpaceColor(space.color, i);
        added.push_back(std::move(space));
    }
    if (!added.empty())
        window.appendSpaces(std::move(added));

    std::set<std::string> open;
    for (const auto& tab : window.tabs())
        open.insert(tab->record().url);
    for (const auto& pin : payload.pins) {
        if (!importableTabAddress(pin.url) || !open.insert(pin.url).second)
            continue;
        TabRecord record = window.freshRecord(libraryURL(pin.url).value_or(""));
        bool spaceHere = std::any_of(window.spaces().begin(), window.spaces().end(), [&](const Space& s) { return s.id == pin.space; });
        record.space = spaceHere ? pin.space : window.activeSpaceID();
        record.homeURL = record.url;
        record.title = pin.title;
        record.pinned = true;
        window.openTab(window.makeTab(std::move(record)), window.activeTab());
        window.changed();
    }

    auto merged = replaceBookmarks(store, payload.bookmarks);
    Settings& settings = window.settings();
    settings.set("syncLastMerged", window.time().now().unix());
    if (payload.machineID) {
        auto merged = settings.value(mergedFromKey).value_or(json::Json::object());
        if (!merged.is_object())
            merged = json::Json::object();
        merged[*payload.machineID] = payload.saved.unix();
        settings.set(mergedFromKey, merged);
    }
    window.showToast(syncedToast(payload.machine, merged));
}

bool mergeFolderSync(Browser& window, Bookmarks& store)
{
    if (window.isPrivate())
        return false;
    auto path = syncFile(window.settings());
    if (path.empty())
        return false;
    auto read = readPayload(path);
    if (!read) {
        tellRefused(window, read.error());
        return false;
    }
    auto& payload = *read;
    if (!payload || syncFileVerdict(*payload, window.settings()) != SyncFileVerdict::Merge)
        return false;
    mergeFolderSyncPayload(window, *payload, store);
    return true;
}

FolderSyncWatcher::FolderSyncWatcher(Bookmarks& store)
    : m_store(store)
{
}

std::optional<FolderSyncWatcher::Seen> FolderSyncWatcher::changedFile(Browser& window) const
{
    if (window.isPrivate())
        return std::nullopt;
    auto path = syncFile(window.settings());
    if (path.empty())
        return std::nullopt;
    std::error_code error;
    Seen seen{path, files::modificationTimeUnix(path), std::filesystem::file_size(path, error)};
    if (!seen.modified || error || seen == m_seen)
        return std::nullopt;
    return seen;
}

bool FolderSyncWatcher::mergeNow(Browser& window)
{
    if (m_reading)
        return false;
    auto seen = changedFile(window);
    if (!seen)
        return false;
    m_seen = seen;
    return mergeFolderSync(window, m_store);
}

void FolderSyncWatcher::check(Browser& window)
{
    if (m_reading)
        return;
    auto seen = changedFile(window);
    if (!seen)
        return;
    auto path = seen->path;
    m_seen = seen;
    m_reading = true;
    std::weak_ptr<int> alive = m_alive;
    std::weak_ptr<Browser> weak = window.weak_from_this();
    std::thread([this, alive, weak, path] {
        auto read = readPayload(path);
        postToMainLoop([this, alive, weak, read = std::move(read)]() mutable {
            if (alive.expired())
                return;
            m_reading = false;
            auto browser = weak.lock();
            if (browser && !read)
                tellRefused(*browser, read.error());
            if (!browser || !read)
                return;
            auto& payload = *read;
            if (!payload || syncFileVerdict(*payload, browser->settings()) != SyncFileVerdict::Merge)
                return;
            // The bookmarks the file replaces must have been read first.
            m_store.whenLoaded([this, alive, weak, payload = std::move(*payload)] {
                if (alive.expired())
                    return;
                if (auto b = weak.lock(); b && syncFileVerdict(payload, b->settings()) == SyncFileVerdict::Merge)
                    mergeFolderSyncPayload(*b, payload, m_store);
            });
        });
    }).detach();
}

} // namespace vimek
