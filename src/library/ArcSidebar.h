#pragma once

#include "library/OtherBrowsers.h"
#include "platform/Error.h"

#include <string>
#include <string_view>
#include <vector>

namespace vimek {

// One space of Arc's sidebar, with its pinned and other tabs in the file's order.
struct SidebarSpace {
    std::string name;
    std::vector<ImportedBookmark> pinned;
    std::vector<ImportedBookmark> unpinned;

    friend bool operator==(const SidebarSpace&, const SidebarSpace&) = default;
};

inline constexpr const char* arcShapeError = "This doesn't look like Arc's sidebar file.";

// The spaces of Arc's "StorableSidebar.json" that hold any link; its favourites lead the
// first space's pins (a space "Arc" when there is no other). Text that is not JSON or JSON
// of another shape fails; inner values of an unexpected type only leave out their part.
Result<std::vector<SidebarSpace>> parseArcSidebar(std::string_view bytes);

// Where Arc keeps that file under the home folder.
inline constexpr const char* arcSidebarPath = "Library/Application Support/Arc/StorableSidebar.json";

} // namespace vimek
