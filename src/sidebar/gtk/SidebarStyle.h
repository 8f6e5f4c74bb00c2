#pragma once

namespace vimek {

// Adds the sidebar's stylesheet (rows, tiles, the space bar and sheet, drop hints) to the
// display once, above the kit's theme.
void installSidebarStyle();

} // namespace vimek
