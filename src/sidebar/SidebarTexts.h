#pragma once

#include <string>

namespace vimek {

class Browser;
class Settings;
class Tab;
struct Space;

enum class Folded { No, Yes };

// A key combination written with the designers' key glyphs, as the desktop writes it:
// "⇧⌘K" becomes "Shift+Ctrl+K". The Command key is Ctrl here, Option is Alt, and Control,
// which would clash with Command, is Alt as well.
std::string shortcutLabel(const std::string& glyphs);

// The title a tab's row, tile and chip show: its custom title as stored, else its page's.
std::string rowTitle(const Tab& tab);

std::string tabRowTooltip(const Tab& tab, Folded folded);
// The same, for a row that has worked out the tab's title already.
std::string tabRowTooltip(const Tab& tab, Folded folded, const std::string& title);
// What a screen reader says after a row's title: the tab's state ("Asleep" for a tab
// without its page, else "Playing" while it plays sound) and then its address.
std::string tabRowAccessibleDescription(const Tab& tab);
std::string pinTileHelp(const Tab& tab);
std::string chipTooltip(const Tab& tab);
// The space's name, its shortcut for the first nine, and the swipe hint on inactive ones.
std::string spaceButtonTooltip(const Space& space, size_t index, bool active);

// The two layout items of the column menu, by the stored settings.
std::string foldItemTitle(const Settings& settings);
std::string layoutItemTitle(const Settings& settings);
// The column menu's fold and layout commands.
void foldOrUnfoldColumn(Settings& settings);
void switchTabsLayout(Settings& settings);

} // namespace vimek
