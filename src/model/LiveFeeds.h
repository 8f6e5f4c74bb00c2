#pragma once

#include "model/FeedItem.h"
#include "platform/Uuid.h"

#include <sigc++/signal.h>

#include <memory>
#include <unordered_map>
#include <vector>

namespace vimek {

// The entries of every live folder of the process, by folder id. It lives only in memory,
// is shared by all windows and is touched on the main loop only; nothing saves it, and a
// removed folder's entry stays.
class LiveFeeds {
public:
    LiveFeeds() = default;
    LiveFeeds(const LiveFeeds&) = delete;
    LiveFeeds& operator=(const LiveFeeds&) = delete;

    static LiveFeeds& shared();

    const std::unordered_map<Uuid, std::vector<FeedItem>>& items() const { return m_items; }
    // The folder's entries; null when none were fetched yet.
    const std::vector<FeedItem>* itemsFor(const Uuid& folderID) const;
    // Replaces the folder's entries, also with an empty list.
    void setItems(const Uuid& folderID, std::vector<FeedItem> items);

    sigc::signal<void()>& changed() { return m_changed; }

    // Expires when the store goes, so a fetch that finishes later finds it gone.
    std::weak_ptr<void> lifetime() const { return m_lifetime; }

private:
    std::unordered_map<Uuid, std::vector<FeedItem>> m_items;
    sigc::signal<void()> m_changed;
    std::shared_ptr<void> m_lifetime = std::make_shared<int>(0);
};

} // namespace vimek
