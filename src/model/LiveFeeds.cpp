/*
 * Keeps feed entries by folder and signals after each replacement, even when the new entries equal
 * the old ones.
 */
#include "model/LiveFeeds.h"

namespace vimek {

LiveFeeds& LiveFeeds::shared()
{
    static LiveFeeds store;
    return store;
}

const std::vector<FeedItem>* LiveFeeds::itemsFor(const Uuid& folderID) const
{
    // The pointer leads into the map, so a later setItems for this folder changes what it shows.
    auto it = m_items.find(folderID);
    return it != m_items.end() ? &it->second : nullptr;
}

void LiveFeeds::setItems(const Uuid& folderID, std::vector<FeedItem> items)
{
    m_items[folderID] = std::move(items);
    m_changed.emit();
}

} // namespace vimek
