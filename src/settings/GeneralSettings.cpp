/*
 * Supplies the General section's rows, choice lists and hints, and finds the browsers that have
 * bookmarks to import. It holds no state besides the two choice lists, which are built on first
 * use; the rows carry their setting's key and default for whoever draws them.
 */
#include "settings/GeneralSettings.h"

namespace vimek {

const ChoiceOptions<std::string>& externalLinkChoices()
{
    // Built once and kept for the program's life, so the reference handed out stays valid. The
    // first of each pair is the id that a row's default must match, as "tab" does in
    // externalLinksRow.
    static const ChoiceOptions<std::string> choices{
        {{"tab", "Open in a new tab"}, {"glance", "Open in Glance"}, {"little", "Open in a little window"}}};
    return choices;
}

const ChoiceOptions<std::string>& newTabPageChoices()
{
    static const ChoiceOptions<std::string> choices{
        {{"start", "The command center"}, {"blank", "An empty page"}, {"url", "A page you choose"}}};
    return choices;
}

std::string defaultBrowserHint(bool isDefault)
{
    return isDefault ? "Vimek opens links from other apps." : "Links from Mail, Slack and the rest open in another browser.";
}

std::vector<SettingRow> generalSwitchRows()
{
    return {
        SettingRow::toggle("Reopen your tabs", "Off: only pins and spaces come back after quitting.", "restoreSession", true),
        SettingRow::toggle("Ask before quitting", "Ctrl+Q asks first, so a slip doesn't close every window.", "confirmQuit",
            true),
        SettingRow::toggle("Keep the window when its last tab closes", std::nullopt, "keepWindowOnLastTab", true),
    };
}

SettingRow externalLinksRow()
{
    return SettingRow::textChoice("Links from other apps", "From Mail, Slack, Messages and the rest.", "externalLinks",
        "tab", externalLinkChoices(), 220);
}

SettingRow newTabPageRow(const std::string& newTabPage)
{
    // The argument decides the hint alone; the row's key and its default "start" are the same for
    // every value.
    std::optional<std::string> hint;
    if (newTabPage == "url")
        hint = "The page below.";
    return SettingRow::textChoice("A new tab shows", hint, "newTabPage", "start", newTabPageChoices(), 200);
}

std::vector<ImportableBrowser> browsersToImport(const std::filesystem::path& root)
{
    std::vector<ImportableBrowser> found;
    // Looks under the root again on each call, and gives an empty list when no browser has a
    // bookmark file there.
    for (const auto& browser : importableBrowsers())
        if (!profileBookmarkFiles(browser, root).empty())
            found.push_back(browser);
    return found;
}

} // namespace vimek
