#pragma once

#include "library/ReadingItem.h"
#include "library/StoreFile.h"
#include "platform/TimeSource.h"

#include <sigc++/signal.h>

#include <filesystem>
#include <string>
#include <vector>

namespace vimek {

// Pages saved for later, newest first, kept in "reading-list.json" in the profile folder.
// Every change writes the file. Main thread only.
class ReadingList {
public:
    // Loads `file` now.
    ReadingList(std::filesystem::path file, TimeSource& time, StoreAlerts* alerts);

    ReadingList(const ReadingList&) = delete;
    ReadingList& operator=(const ReadingList&) = delete;

    // The application's list, loaded from the profile folder on first use.
    static ReadingList& shared();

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
    TimeSource& m_time;
    StoreFile m_file;
    std::vector<ReadingItem> m_items;
    sigc::signal<void()> m_itemsChanged;
};

} // namespace vimek
