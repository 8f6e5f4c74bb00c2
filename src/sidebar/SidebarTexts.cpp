/*
 * Builds the wording for tab rows, tiles, chips, space buttons and the column menu, and runs that
 * menu's two layout commands. The tab texts all start from rowTitle, so a renamed tab reads the
 * same everywhere. The menu titles and the commands share the "layout" and "folded" settings with
 * the same defaults, so a title describes what its command is about to do.
 */
#include "sidebar/SidebarTexts.h"

#include "model/Browser.h"
#include "platform/HostNames.h"
#include "platform/Settings.h"

namespace vimek {

std::string shortcutLabel(const std::string& glyphs)
{
    static const std::pair<const char*, const char*> keys[] = {
        {"⌃", "Alt+"}, {"⌥", "Alt+"}, {"⇧", "Shift+"}, {"⌘", "Ctrl+"}};
    std::string out;
    for (size_t i = 0; i < glyphs.size();) {
        bool matched = false;
        for (auto& [glyph, name] : keys) {
            std::string_view g(glyph);
            // Glyphs are several bytes long in UTF-8, so the whole glyph is compared at the byte
            // offset and then skipped in one go. "⌃⌥K" becomes "Alt+K".
            if (glyphs.compare(i, g.size(), g) == 0) {
                // Two glyphs that both become Alt name it once.
                if (!(std::string_view(name) == "Alt+" && out.ends_with("Alt+")))
                    out += name;
                i += g.size();
                matched = true;
                break;
            }
        }
        // Other text is copied a byte at a time; a longer character still arrives whole, since its
        // bytes follow one another.
        if (!matched)
            out += glyphs[i++];
    }
    return out;
}

std::string rowTitle(const Tab& tab)
{
    // A custom title that is set but empty still wins over the page's title.
    if (tab.record().customTitle)
        return *tab.record().customTitle;
    return tab.displayTitle();
}

std::string tabRowTooltip(const Tab& tab, Folded folded) { return tabRowTooltip(tab, folded, rowTitle(tab)); }

std::string tabRowTooltip(const Tab& tab, Folded folded, const std::string& title)
{
    std::string text = title + "\n" + tab.record().url;
    if (!tab.hasPage())
        text += "\nAsleep";
    if (folded == Folded::No)
        text += "\nDouble-click to rename";
    return text;
}

std::string tabRowAccessibleDescription(const Tab& tab)
{
    std::string state = !tab.hasPage() ? "Asleep" : tab.playing() ? "Playing" : "";
    return state.empty() ? tab.record().url : state + "\n" + tab.record().url;
}

std::string pinTileHelp(const Tab& tab)
{
    std::string text = rowTitle(tab);
    if (tab.isAwayFromPinnedHome())
        text += "\nClick again to go back to " + displayHost(tab.record().homeURL.value_or(""));
    return text;
}

std::string chipTooltip(const Tab& tab) { return rowTitle(tab) + "\n" + tab.record().url; }

std::string spaceButtonTooltip(const Space& space, size_t index, bool active)
{
    std::string text = space.name;
    // The index counts from 0 and the shortcut from 1: index 0 reads "Alt+1", index 8 reads
    // "Alt+9", and later spaces show no shortcut.
    if (index <= 8)
        text += " (" + shortcutLabel("⌃" + std::to_string(index + 1)) + ")";
    if (!active)
        text += "\nSwipe sideways over the column to move between spaces";
    return text;
}

std::string foldItemTitle(const Settings& settings)
{
    return settings.boolValue("folded", false) ? "Unfold the Column" : "Fold the Column";
}

std::string layoutItemTitle(const Settings& settings)
{
    return settings.stringValue("layout", "") == "top" ? "Tabs on the Side" : "Tabs on Top";
}

void foldOrUnfoldColumn(Settings& settings)
{
    // Leaving the top layout doesn't replace the flip below: top with "folded" false ends as side
    // with "folded" true.
    if (settings.stringValue("layout", "") == "top")
        settings.set("layout", "side");
    settings.set("folded", !settings.boolValue("folded", false));
}

void switchTabsLayout(Settings& settings)
{
    settings.set("layout", settings.stringValue("layout", "") == "top" ? "side" : "top");
}

} // namespace vimek
