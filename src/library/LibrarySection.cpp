#include "library/LibrarySection.h"

namespace vimek {

namespace {

struct SectionTexts {
    std::string_view name;
    std::string_view title;
    std::string_view symbol;
    std::string_view empty;
};

const SectionTexts& texts(LibrarySection section)
{
    static constexpr std::array<SectionTexts, 5> table = {{
        {"downloads", "Downloads", "arrow.down.circle", "Files you download show up here."},
        {"archive", "Archive", "archivebox", "Tabs you clear or leave alone wait here."},
        {"reading", "Reading List", "eyeglasses", "Pages you save for later show up here."},
        {"bookmarks", "Bookmarks", "book", "Pages you bookmark show up here."},
        {"history", "History", "clock", "Pages you visit show up here."},
    }};
    return table[static_cast<size_t>(section)];
}

} // namespace

std::string_view librarySectionName(LibrarySection section) { return texts(section).name; }

std::optional<LibrarySection> librarySectionNamed(std::string_view name)
{
    for (auto section : librarySections)
        if (texts(section).name == name)
            return section;
    return std::nullopt;
}

std::string_view librarySectionTitle(LibrarySection section) { return texts(section).title; }

std::string_view librarySectionSymbol(LibrarySection section) { return texts(section).symbol; }

std::string_view librarySectionEmptyText(LibrarySection section, LibraryKeyHints keys)
{
    // The hints name a key only while that key does something.
    if (section == LibrarySection::Reading && keys.saveForLater)
        return "Press Ctrl+Shift+D on a page to save it for later.";
    if (section == LibrarySection::Bookmarks && keys.bookmarkPage)
        return "Press Ctrl+D on a page to bookmark it.";
    return texts(section).empty;
}

} // namespace vimek
