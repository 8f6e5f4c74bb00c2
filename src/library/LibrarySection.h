#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace vimek {

// The five parts of the Library window, in the order of its sidebar.
enum class LibrarySection { Downloads, Archive, Reading, Bookmarks, History };

inline constexpr std::array<LibrarySection, 5> librarySections = {LibrarySection::Downloads, LibrarySection::Archive,
    LibrarySection::Reading, LibrarySection::Bookmarks, LibrarySection::History};

// "downloads", "archive", "reading", "bookmarks", "history": the names other parts of the
// program ask for a section by.
std::string_view librarySectionName(LibrarySection section);
// The section of exactly one of those names (case matters); none for any other text.
std::optional<LibrarySection> librarySectionNamed(std::string_view name);

std::string_view librarySectionTitle(LibrarySection section);
// The symbol of the section's sidebar button and empty state.
std::string_view librarySectionSymbol(LibrarySection section);

// The keys the empty states may name, once the commands behind them exist.
struct LibraryKeyHints {
    bool bookmarkPage = false;
    bool saveForLater = false;
};
std::string_view librarySectionEmptyText(LibrarySection section, LibraryKeyHints keys = {});

} // namespace vimek
