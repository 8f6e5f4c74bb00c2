#include "app/FolderSyncMerge.h"

#include "library/Bookmarks.h"
#include "app/ImportedTabs.h"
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



std::optional<FolderSyncPayload> readPayload(const std::filesystem::path& path)
{
    auto text = files::read(path);
    if (!text)
        return std::nullopt;
    auto payload = json::decode<FolderSyncPayload>(*text);
    if (!payload)
        return std::nullopt;
    return std::move(*payload);
}

// Replaces the tree with the file's; gives false when the bookmarks were left alone.
bool replaceBookmarks(Bookmarks& store, const json::Json& tree)
{
    auto items = json::decodeValue<std::vector<Bookmark>>(tree);
    if (!items || items->empty())
        return true;
    store.finishLoading();
    if (store.loadOutcome() == LoadOutcome::Unreadable)
        return false;
    // The tree is replaced whole: what this computer had stays beside it, for the user to
    // bring back what the other computer never had.
    auto before = store.file().parent_path() / "bookmarks.before-sync.json";
    if (!files::writeAtomically(before, json::encode(store.items())))
        return false;
    store.setItems(std::move(*items));
    store.save();
    return true;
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
    if (payload.machine == syncMachineName())
        return SyncFileVerdict::Ours;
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

    bool keptBookmarks = replaceBookmarks(store, payload.bookmarks);
    Settings& settings = window.settings();
    settings.set("syncLastMerged", window.time().now().unix());
    if (payload.machineID) {
        auto merged = settings.value(mergedFromKey).value_or(json::Json::object());
        if (!merged.is_object())
            merged = json::Json::object();
        merged[*payload.machineID] = payload.saved.unix();
        settings.set(mergedFromKey, merged);
    }
    std::string told = "Synced from " + payload.machine;
    if (!keptBookmarks)
        told += ". Your bookmarks couldn't be read, so the synced ones weren't kept.";
    window.showToast(told);
}

bool mergeFolderSync(Browser& window, Bookmarks& store)
{
    if (window.isPrivate())
        return false;
    auto path = syncFile(window.settings());
    if (path.empty())
        return false;
    auto payload = readPayload(path);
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
        auto payload = readPayload(path);
        postToMainLoop([this, alive, weak, payload = std::move(payload)]() mutable {
            if (alive.expired())
                return;
            m_reading = false;
            auto browser = weak.lock();
            if (!browser || !payload || syncFileVerdict(*payload, browser->settings()) != SyncFileVerdict::Merge)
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
