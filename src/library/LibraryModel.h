#pragma once

#include "library/LibraryEntry.h"
#include "library/LibraryHost.h"
#include "library/LibrarySection.h"

#include <sigc++/connection.h>
#include <sigc++/signal.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace vimek {

class Bookmarks;
class History;
class ReadingList;

// One item of a Library row's context menu.
struct LibraryMenuItem {
    enum class Action { Open, CopyLink, AddToReadingList, ToggleRead, ShowInFolder, Remove };
    Action action;
    std::string title;
    bool enabled = true;
    // Drawn after a divider, in the destructive colour ("Remove").
    bool destructive = false;

    friend bool operator==(const LibraryMenuItem&, const LibraryMenuItem&) = default;
};

// What the Library window shows and does: the section and query the user chose, the rows
// of every section read from the stores, and the commands of the rows and the search bar.
// The window only draws it. Main thread only.
class LibraryModel {
public:
    static constexpr size_t historyLimit = 1500;

    LibraryModel(LibraryHost& host, Bookmarks& bookmarks, ReadingList& reading, History& history,
        LibrarySection section, LibraryKeyHints keys = {});
    ~LibraryModel();

    LibraryModel(const LibraryModel&) = delete;
    LibraryModel& operator=(const LibraryModel&) = delete;

    LibrarySection section() const { return m_section; }
    // The sidebar's buttons: another section, the same query.
    void setSection(LibrarySection section);
    // The window opened again at a section: the search starts empty.
    void show(LibrarySection section);
    // Another part of the program asks for a section by its name; other names do nothing.
    void showNamed(std::string_view name);
    const std::string& query() const { return m_query; }
    void setQuery(std::string query);

    // The section's rows, unfiltered, in display order. They are read from the stores once
    // per change of content and kept for the keystrokes that follow.
    const std::vector<LibraryEntry>& entries(LibrarySection section) const;
    // The rows that match the query (all of them while it is empty).
    std::vector<LibraryEntry> shownEntries(LibrarySection section) const;
    // Whether the row matches the query (every row while it is empty).
    bool isShown(const LibraryEntry& entry) const;
    // The sidebar's numbers: the shown rows of every section, in section order.
    std::vector<size_t> counts() const;

    std::string placeholder() const;
    // The symbol and sentence shown when the section shows no rows.
    std::string emptySymbol() const;
    std::string emptyText() const;

    // "Clear History…" shows while the History section shows rows.
    bool offersClearHistory() const;
    // "Clear" shows in Downloads whenever there is a download, whatever the search.
    bool offersClearDownloads() const;
    // Asks first; on "Clear History" the history is forgotten and the Library redrawn.
    void clearHistory();
    void clearFinishedDownloads();

    // A click on a row.
    void open(const LibraryEntry& entry);
    std::vector<LibraryMenuItem> menu(const LibraryEntry& entry) const;
    void run(LibraryMenuItem::Action action, const LibraryEntry& entry);

    // The prompt of "Clear History…", shared with the privacy settings.
    static PromptContent clearHistoryPrompt();

    // The rows changed: a store, the archive or the downloads, or the history was cleared.
    sigc::signal<void()>& contentChanged() { return m_contentChanged; }
    // The section or the query changed.
    sigc::signal<void()>& selectionChanged() { return m_selectionChanged; }
    // Reads the stores again (the history has no signal of its own).
    void refresh();

private:
    LibraryEntry downloadEntry(const LibraryDownload& item) const;
    std::vector<LibraryEntry> readEntries(LibrarySection section) const;

    LibraryHost& m_host;
    Bookmarks& m_bookmarks;
    ReadingList& m_reading;
    History& m_history;
    LibrarySection m_section;
    LibraryKeyHints m_keys;
    std::string m_query;
    sigc::signal<void()> m_contentChanged;
    sigc::signal<void()> m_selectionChanged;
    mutable std::array<std::optional<std::vector<LibraryEntry>>, 5> m_entries;
    std::vector<sigc::connection> m_connections;
};

} // namespace vimek
