/*
 * Turns the main menu into rows of titles and readable keys, and filters such rows for a search.
 * shortcutGroups walks the menus in order, passes over commands without a key, and adds the mouse
 * group last. matchingShortcuts works on those finished groups, so it searches the text as
 * displayed, and it returns new groups while leaving its input alone.
 */
#include "settings/ShortcutList.h"

#include "ui/KeyText.h"
#include "platform/TextCase.h"

#include <glib.h>

#include <cctype>
#include <memory>
#include <optional>

namespace vimek {

namespace {

// The search resumes after the inserted text, so "1" can become "1–9" without the new 1 being
// replaced again in an endless loop. The text in from must not be empty, since an empty one is
// found at every position.
std::string replaceAll(std::string text, std::string_view from, std::string_view to)
{
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The number that ends "Tab 3" or "Space 3", when the title is one of those families.
std::optional<std::string> familyNumber(const std::string& title)
{
    if (!title.starts_with("Tab ") && !title.starts_with("Space "))
        return std::nullopt;
    // The prefix check guarantees a space to find. "Tab 12" yields "12"; "Tab " yields an empty
    // word and is no family.
    auto last = title.find_last_of(' ');
    std::string word = title.substr(last + 1);
    if (word.empty())
        return std::nullopt;
    for (char c : word)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return std::nullopt;
    return word;
}

} // namespace

std::vector<ShortcutGroup> shortcutGroups(const std::vector<ShortcutMenu>& menu, std::string_view glanceModifier)
{
    std::vector<ShortcutGroup> groups;
    for (const auto& top : menu) {
        ShortcutGroup group {top.title, {}};
        for (const auto& command : top.commands) {
            if (command.accelerator.empty())
                continue;
            std::string keys = keyText(command.accelerator);
            if (auto number = familyNumber(command.title)) {
                // Number 1 stands for its whole family and the others are dropped. The whole word
                // is compared, so "10" is dropped too.
                if (*number != "1")
                    continue;
                // The keys get the same replacement as the title: "Alt+1" becomes "Alt+1–9".
                group.items.push_back({replaceAll(command.title, "1", "1–9"), replaceAll(keys, "1", "1–9")});
                continue;
            }
            group.items.push_back({replaceAll(command.title, "…", ""), keys});
        }
        if (!group.items.empty())
            groups.push_back(std::move(group));
    }
    groups.push_back({"Mouse",
        {
            {"Glance at a link", glanceModifier == "shift" ? "Shift+click" : "Alt+click"},
            {"Open link in a new tab", "Ctrl+click"},
        }});
    return groups;
}

std::vector<ShortcutGroup> matchingShortcuts(const std::vector<ShortcutGroup>& groups, std::string_view query)
{
    if (query.empty())
        return groups;
    std::string wanted = casefolded(query);
    std::vector<ShortcutGroup> out;
    for (const auto& group : groups) {
        ShortcutGroup kept {group.title, {}};
        for (const auto& item : group.items)
            if (casefolded(item.title).find(wanted) != std::string::npos || casefolded(item.keys).find(wanted) != std::string::npos)
                kept.items.push_back(item);
        if (!kept.items.empty())
            out.push_back(std::move(kept));
    }
    return out;
}

std::string noShortcutMatches(std::string_view query)
{
    return "No shortcut matches “" + std::string(query) + "”.";
}

} // namespace vimek
