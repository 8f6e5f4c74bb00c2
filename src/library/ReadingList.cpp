/*
 * Keeps the saved pages in memory and mirrors them to a file. The constructor starts a background
 * read whose callback fills the list. Each change first waits for that read, then edits a copy and
 * hands it to setItems(), which swaps it in, tells observers and queues the write.
 */
#include "library/ReadingList.h"

#include "platform/JsonParse.h"
#include "platform/Paths.h"

#include <algorithm>
#include <memory>

namespace vimek {

ReadingList::ReadingList(std::filesystem::path file, TimeSource& time, StoreAlerts* alerts)
    : m_time(time)
    , m_file(std::move(file), "Reading List", alerts)
{
    // Started in the body, once the members the callback uses, which are declared after m_file,
    // have been constructed.
    m_file.loadInBackground<std::vector<ReadingItem>>(json::decode<std::vector<ReadingItem>>,
                                                      [this](std::vector<ReadingItem> items) {
                                                          m_items = std::move(items);
                                                          // Views that drew the empty list draw it again.
                                                          m_itemsChanged.emit();
                                                          // Comes after m_items is filled, so whoever waited
                                                          // for the list finds the file's items in it.
                                                          m_readiness.markReady();
                                                      });
}

void ReadingList::ensureLoaded()
{
    if (!isLoaded())
        finishLoading();
}

ReadingList& ReadingList::shared()
{
    static auto instance = std::make_unique<ReadingList>(paths::profileDirectory() / "reading-list.json",
                                                         mainLoopTime(), &StoreAlerts::shared());
    return *instance;
}

void ReadingList::setItems(std::vector<ReadingItem> items)
{
    ensureLoaded();
    m_items = std::move(items);
    m_itemsChanged.emit();
    save();
}

void ReadingList::save()
{
    ensureLoaded();
    // The lambda owns a copy of the list, so encoding it later doesn't touch m_items or pick up
    // changes made since.
    m_file.write([snapshot = m_items] { return json::encode(snapshot); });
}

bool ReadingList::contains(const std::string& url) const
{
    // Doesn't wait for the file: until it has been read the list is empty and the answer is false.
    return std::any_of(m_items.begin(), m_items.end(), [&](const ReadingItem& item) { return item.url == url; });
}

void ReadingList::add(const std::string& url, const std::string& title)
{
    ensureLoaded();
    ReadingItem item{Uuid::random(), url, title.empty() ? url : title, m_time.now(), false};
    auto items = m_items;
    items.insert(items.begin(), std::move(item));
    setItems(std::move(items));
}

void ReadingList::setRead(const Uuid& id, bool read)
{
    ensureLoaded();
    auto items = m_items;
    auto it = std::find_if(items.begin(), items.end(), [&](const ReadingItem& item) { return item.id == id; });
    // An unknown id ends here, before setItems(), so nothing is emitted or written.
    if (it == items.end())
        return;
    it->read = read;
    setItems(std::move(items));
}

int ReadingList::unread() const
{
    return static_cast<int>(
        std::count_if(m_items.begin(), m_items.end(), [](const ReadingItem& item) { return !item.read; }));
}

void ReadingList::remove(const Uuid& id)
{
    ensureLoaded();
    auto items = m_items;
    // No match is no special case: the unchanged list still goes through setItems(), which emits
    // and writes.
    std::erase_if(items, [&](const ReadingItem& item) { return item.id == id; });
    setItems(std::move(items));
}

void ReadingList::markReadByURL(const std::string& url)
{
    ensureLoaded();
    auto items = m_items;
    // Read items are passed over, so with two unread items at one address the first call marks the
    // one nearer the front and a second call the other.
    auto it = std::find_if(items.begin(), items.end(),
                           [&](const ReadingItem& item) { return !item.read && item.url == url; });
    if (it == items.end())
        return;
    it->read = true;
    setItems(std::move(items));
}

} // namespace vimek
