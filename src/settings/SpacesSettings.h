#pragma once

#include "platform/Uuid.h"

#include <string>

namespace vimek {

class Browser;

// The Spaces page's operations on the window it is shown in. Each one changes one field of
// the space with that id, or nothing once the space is gone.
namespace spaces_page {

// How many of the window's tabs belong to the space, as the page says it: "3 tabs".
std::string tabCountText(const Browser& browser, const Uuid& space);
// A window's last space can't be deleted from the page.
bool offersDelete(const Browser& browser);
void rename(Browser& browser, const Uuid& space, const std::string& name);
void setIcon(Browser& browser, const Uuid& space, const std::string& icon);
// Stores the colour chosen from red, green and blue fractions as "#RRGGBB".
void setColor(Browser& browser, const Uuid& space, double red, double green, double blue);
void setOwnSignIns(Browser& browser, const Uuid& space, bool own);
// "New Space": "Space " and the number of spaces plus one, in an unused palette colour,
// made the active space.
void addSpace(Browser& browser);

} // namespace spaces_page

} // namespace vimek
