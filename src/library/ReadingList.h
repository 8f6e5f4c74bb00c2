#pragma once

#include "library/ReadingItem.h"
#include "library/StoreFile.h"
#include "library/StoreReadiness.h"
#include "platform/TimeSource.h"

#include <sigc++/signal.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace vimek {

// Pages saved for later, newest first, kept in "reading-list.json" in the profile folder.
// Every change writes the file. The file is read on the store's worker thread: until then
// the list is empty, and whoever needs the user's list waits with whenLoaded(). Main
// thread only.
class ReadingList {
public:
    // Starts reading `file`.
    ReadingList(std::filesystem::path file, TimeSource& time, StoreAlerts* alerts);

    ReadingList(const ReadingList&) = delete;
    ReadingList& operator=(const ReadingList&) = delete;

    // The application's list, loaded from the profile folder on first use.
    static ReadingList& shared();

    bool isLoaded() const { return m_readiness.ready(); }
    // Emitted on the main loop once the file's items have joined the list.
    sigc::signal<void()>& loaded() { return m_readiness.signal(); }
    // Runs `then` at once when the file has been read, otherwise once it has.
    void whenLoaded(std::function<void()> then) { m_readiness.whenReady(std::move(then)); }
    // Waits for the file now instead of on a later turn of the main loop.
    void finishLoading() { m_file.finishLoading(); }

    const std::vector<ReadingItem>& items() const { return m_items; }
    // Replaces the list, tells observers and saves.
    void setItems(std::vector<ReadingItem> items);
    sigc::signal<void()>& itemsChanged() { return m_itemsChanged; }

    bool contains(const std::string& url) const;
    // Puts a new unread item first; an empty title becomes the address. Callers check
    // contains() first: this adds duplicates.
    void add(const std::string& url, const std::string& title);
    // Sets the read flag of the first item with `id`; nothing happens when there is none.
    void setRead(const Uuid& id, bool read);
    int unread() const;
    // Drops every item with `id`.
    void remove(const Uuid& id);
    // Marks the first unread item whose address is `url` read.
    void markReadByURL(const std::string& url);

    void save();
    // Waits for the file writes handed over so far (at quit, in tests).
    void flush() { m_file.drain(); }

    LoadOutcome loadOutcome() const { return m_file.outcome(); }

private:
    // A change made before the file was read would be lost when the file's items arrived,
    // or would write a list without them over the file: changes wait for the file first.
    void ensureLoaded();

    TimeSource& m_time;
    StoreFile m_file;
    std::vector<ReadingItem> m_items;
    sigc::signal<void()> m_itemsChanged;
    StoreReadiness m_readiness;
};

} // namespace vimek
