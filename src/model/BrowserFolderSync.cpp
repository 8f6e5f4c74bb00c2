/*
 * Merges the sync file another machine left in the chosen folder: spaces first, then pins as
 * pinned tabs, then bookmarks. Spaces and tabs are only added, while a non-empty bookmark array
 * replaces the tree. A failed check returns false before anything is changed.
 */
#include "model/Browser.h"

#include "platform/Files.h"

#include <set>

namespace vimek {

bool Browser::mergeFolderSync(bool onlyIfNewer)
{
    if (isPrivate())
        return false;
    const std::string folder = settings().stringValue("syncFolder");
    if (folder.empty())
        return false;
    auto text = files::read(std::filesystem::path(folder) / "Vimek Sync.json");
    if (!text)
        return false;
    auto payload = json::decode<FolderSyncPayload>(*text);
    if (!payload || payload->machine == folderSyncMachineName())
        return false;
    // With 100 stored, a file saved at 100 is skipped and one saved at 101 is merged.
    if (onlyIfNewer && payload->saved.unix() <= settings().doubleValue("syncLastMerged", 0))
        return false;

    // Spaces go in before the pins: a pin whose space is not in m_spaces lands in the active
    // space.
    for (const auto& space : payload->spaces) {
        bool known = std::any_of(m_spaces.begin(), m_spaces.end(), [&](const Space& s) { return s.id == space.id; });
        if (!known)
            m_spaces.push_back(space);
    }
    std::set<std::string> open;
    for (const auto& tab : m_tabs)
        open.insert(tab->record().url);
    const Date now = time().now();
    for (const auto& pin : payload->pins) {
        // The insert both tests and records, so an address already open, or listed twice among the
        // pins, gets no second tab.
        if (!open.insert(pin.url).second)
            continue;
        TabRecord record;
        record.lastActive = now;
        bool spaceHere = std::any_of(m_spaces.begin(), m_spaces.end(), [&](const Space& s) { return s.id == pin.space; });
        record.space = spaceHere ? pin.space : m_activeSpaceID;
        record.url = pin.url;
        record.homeURL = pin.url;
        record.title = pin.title;
        record.pinned = true;
        openTab(makeTab(std::move(record)), activeTab());
    }
    changed();
    if (m_services.bookmarks && payload->bookmarks.is_array() && !payload->bookmarks.empty())
        m_services.bookmarks->replaceBookmarkTree(payload->bookmarks);
    settings().set("syncLastMerged", now.unix());
    showToast("Synced from " + payload->machine);
    return true;
}

} // namespace vimek
