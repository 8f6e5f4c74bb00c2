#pragma once

#include "library/HistoryEntry.h"
#include "library/HistoryIndex.h"
#include "library/StoreFile.h"
#include "library/StoreReadiness.h"
#include "platform/TimeSource.h"

#include <sigc++/signal.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vimek {

// Which kind of window a visit happened in. Private windows keep nothing.
enum class WindowKind { Ordinary, Private };

// The pages visited in ordinary windows, one entry per address, kept in "history.json" in
// the profile folder and searched by a score that favours titles, address starts, frequent
// and recent pages. The file is read in the background; visits and searches work from the
// start and the file's entries join them when it has been read. Main thread only.
class History {
public:
    using Entry = HistoryEntry;

    static constexpr size_t entryLimit = 6000;
    static constexpr size_t trimCount = 1000;
    static constexpr double saveDelay = 2.0;

    History(std::filesystem::path file, TimeSource& time, StoreAlerts* alerts);
    // Writes a pending save and waits for it, so no visit is lost.
    ~History();

    History(const History&) = delete;
    History& operator=(const History&) = delete;

    // The application's history, read from the profile folder on first use.
    static History& shared();

    bool isLoaded() const { return m_readiness.ready(); }
    // Emitted on the main loop once the file's entries have joined the store.
    sigc::signal<void()>& loaded() { return m_readiness.signal(); }
    // Runs `then` at once when the file has been read, otherwise once it has.
    void whenLoaded(std::function<void()> then) { m_readiness.whenReady(std::move(then)); }
    // Waits for the file now instead of on a later turn of the main loop.
    void finishLoading() { m_file.finishLoading(); }

    // Records one visit of `url` (only addresses beginning with "http") and saves 2 s
    // after the last of a burst. A visit in a private window records nothing. An empty
    // title keeps the title seen before.
    void recordVisit(const std::string& url, const std::string& title, WindowKind window);
    // The title a page gave itself after its visit was recorded: pages often name
    // themselves only once they have finished loading. Counts no visit; an address that is
    // not in the history, or an empty title, changes nothing.
    void noteTitle(const std::string& url, const std::string& title);

    // The best matches for `query`, best first, at most `limit`. Every space-separated
    // word must match the title or the address; case and diacritics are ignored.
    std::vector<Entry> search(std::string_view query, size_t limit) const;

    // Forgets every visit and deletes the file. A save already scheduled still runs and
    // writes what the store holds by then.
    void clear();
    // The same, for the user's own "Clear History": `done` gets the error when the file
    // could neither be deleted nor emptied (the visits are forgotten here all the same).
    void clear(std::function<void(std::optional<Error>)> done);
    // At quit: writes a pending save now and waits until the file is written. The quit
    // path skips this when it clears history instead.
    void flush();
    // Forgets a save that has not run yet. The quit path calls it after clear() when the
    // history is cleared at quit, so no file is written again after the one just deleted.
    void cancelPendingSave();
    bool savePending() const { return m_saveTimer.pending(); }

    size_t size() const { return m_contents.slots.size(); }
    const Entry* entry(const std::string& url) const;
    // Every entry, in no particular order; readers sort them as they need.
    std::vector<Entry> entries() const;
    // Shows every entry to `visit` in place, in no particular order, copying none.
    void forEachEntry(const std::function<void(const Entry&)>& visit) const;
    // The addresses of the `limit` most visited entries, most visited first (equal counts
    // in no particular order). Only those few are ordered, so asking per keystroke stays
    // cheap however long the history is.
    std::vector<std::string> mostVisitedURLs(size_t limit) const;
    // The `limit` most recently visited entries, most recent first (equal dates in no
    // particular order); only those few are copied.
    std::vector<Entry> recentEntries(size_t limit) const;

    LoadOutcome loadOutcome() const { return m_file.outcome(); }

    using Stored = std::vector<std::pair<std::string, Entry>>;
    // The file's form: one JSON object whose members are named by address.
    static Result<Stored> decodeFile(std::string_view text);
    static std::string encodeFile(const Stored& entries);

private:
    // An entry with its title and address folded once, so a search over every entry per
    // keystroke does no folding at all. The folded forms live side by side in one buffer
    // of the store: a search reads them front to back, and a hundred thousand entries
    // need no allocation each.
    struct Slot {
        Entry entry;
        // The name the entry is kept under, when it is not the entry's own address (as in
        // a file edited by hand): a hundred thousand entries need no second copy of theirs.
        std::optional<std::string> otherKey;
        size_t titleAt = 0;
        size_t titleLength = 0;
        size_t urlAt = 0;
        size_t urlLength = 0;

        std::string_view key() const { return otherKey ? std::string_view(*otherKey) : std::string_view(entry.url); }
    };
    // The whole store, as the background read builds it.
    struct Contents {
        std::vector<Slot> slots;
        HistoryIndex index;
        std::string folded;

        // Gives false, adding nothing, when `key` is already there.
        bool add(std::string key, Entry entry);
        // The same without folding its texts, for a batch that foldAllPlaced() folds at once.
        bool place(std::string key, Entry entry);
        void foldAllPlaced();
        // The slot of `key`, or null.
        Slot* find(std::string_view key);
        const Slot* find(std::string_view key) const;
        void setTitle(Slot& slot, const std::string& title);
        std::string_view foldedTitle(const Slot& slot) const { return {folded.data() + slot.titleAt, slot.titleLength}; }
        std::string_view foldedURL(const Slot& slot) const { return {folded.data() + slot.urlAt, slot.urlLength}; }
        // After entries were dropped: the index built anew.
        void reindex();
        // The folded forms written anew without those no slot uses any more.
        void compactFolded();
        void clear();

        // Bytes of `folded` that belong to titles since replaced.
        size_t unusedFolded = 0;
    };

    static Result<Contents> decodeContents(std::string_view text);
    void mergeLoaded(Contents loaded);
    void trimIfNeeded(const std::string& keep);
    void scheduleSave();
    void save();

    TimeSource& m_time;
    Contents m_contents;
    Timer m_saveTimer;
    bool m_visitedBeforeLoad = false;
    bool m_saveWhenLoaded = false;
    bool m_clearedBeforeLoad = false;
    // The entries the last search matched. Typing only lengthens the query, and an entry
    // that misses a word misses every longer word containing it, so the next keystroke
    // scores only these. Any change to the entries' texts drops them.
    struct LastSearch {
        std::vector<std::string> words;
        std::vector<size_t> matched;
        std::uint64_t revision = 0;
    };
    mutable LastSearch m_lastSearch;
    std::uint64_t m_revision = 1;
    StoreReadiness m_readiness;
    StoreFile m_file;
};

} // namespace vimek
