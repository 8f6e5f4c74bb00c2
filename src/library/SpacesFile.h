#pragma once

#include "platform/Date.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vimek {

// The file a window's spaces are exported to and imported from: our own JSON document, or
// a Netscape bookmarks file that any browser can import and that we read back with its
// spaces and pins.
struct SpacesFileItem {
    std::string url;
    std::string title;
    bool pinned = false;
    bool favorite = false;
    // The name (not the id) of the tab folder holding the tab.
    std::optional<std::string> folder;

    friend bool operator==(const SpacesFileItem&, const SpacesFileItem&) = default;
};

struct SpacesFileSpace {
    std::string name;
    std::string color;
    std::string icon;
    std::vector<std::string> folders;
    std::vector<SpacesFileItem> items;

    friend bool operator==(const SpacesFileSpace&, const SpacesFileSpace&) = default;
};

struct SpacesFile {
    std::string app = "Vimek";
    int version = 1;
    Date exported;
    std::vector<SpacesFileSpace> spaces;
};

// Pretty-printed JSON with sorted keys and the export time as "YYYY-MM-DDTHH:MM:SSZ".
std::string spacesJSON(const SpacesFile& file);
// The bookmarks form: one H3 list per space; pins and favourites carry VIMEK_PINNED="1".
std::string spacesHTML(const SpacesFile& file);

// Reads either form, or any other browser's bookmarks file as one space named
// `fallbackName` with a tab folder per heading. None when the bytes hold neither our JSON
// nor an HTML link to a web address. Spaces read from our own HTML take the colours of
// `palette` in turn.
std::optional<SpacesFile> parseSpacesFile(std::string_view bytes, const std::string& fallbackName, Date now,
    const std::vector<std::string>& palette);

// "YYYY-MM-DDTHH:MM:SSZ" in UTC, and back; none for any other text.
std::string isoDate(Date date);
std::optional<Date> parseISODate(const std::string& text);

} // namespace vimek
