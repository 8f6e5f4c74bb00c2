#pragma once

#include "platform/Date.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vimek {

// What one row of the Library shows and does. Built afresh from the stores each time the
// Library is drawn; never stored.
struct LibraryEntry {
    // The row's identity within its section.
    std::string id;
    std::string title;
    // The second line, before the date.
    std::string sub;
    // The symbol drawn at the row's start.
    std::string icon;
    // The web address the row opens; none when the record's address is not a URL.
    std::optional<std::string> url;
    // A local file the row opens and shows in its folder (finished downloads).
    std::optional<std::filesystem::path> file;
    std::optional<Date> date;
    // An unread reading-list item.
    bool unread = false;
    // From 0 to 1, for a running download.
    std::optional<double> progress;
    // Takes the record out of its store; rows that have it offer "Remove".
    std::function<void()> removable;
    // Replaces the usual way of opening the row (archived tabs are restored).
    std::function<void()> open;

    // Whether the title, else the second line, else the address holds `query`, case
    // ignored. The query is taken as typed: a space matches only texts with a space.
    bool matches(std::string_view query) const;
    // The same for a query already folded with foldLibraryQuery(); the row's own texts are
    // folded on the first search and kept, so each keystroke only compares (an entry is a
    // snapshot: its texts are not changed once it has been searched).
    bool matchesFolded(const std::string& foldedQuery) const;

private:
    mutable std::optional<std::string> m_folded;
};

std::string foldLibraryQuery(std::string_view query);

// `address` when it reads as an absolute URL, else none.
std::optional<std::string> libraryURL(std::string_view address);
// The second line of a row for `address`: its host with every "www." taken out; empty
// when the address is no URL or has no host.
std::string libraryHostLine(std::string_view address);
// Both at once, reading the address once.
void setLibraryAddress(LibraryEntry& entry, std::string_view address);

} // namespace vimek
