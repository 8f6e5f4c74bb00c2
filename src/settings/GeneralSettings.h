#pragma once

#include "library/OtherBrowsers.h"
#include "settings/SettingRow.h"

#include <filesystem>
#include <vector>

namespace vimek {

const ChoiceOptions<std::string>& externalLinkChoices();
const ChoiceOptions<std::string>& newTabPageChoices();

// The "Default browser" row's hint for whether the browser is the default now.
std::string defaultBrowserHint(bool isDefault);

// The switches of the General section, in order: reopening tabs, the quit question, the
// window on its last tab.
std::vector<SettingRow> generalSwitchRows();
SettingRow externalLinksRow();
// "A new tab shows": its hint only while a page of the user's own is chosen.
SettingRow newTabPageRow(const std::string& newTabPage);

// The other browsers whose bookmarks can be brought over: those with at least one
// bookmark file under `root`, in table order.
std::vector<ImportableBrowser> browsersToImport(const std::filesystem::path& root);

inline constexpr const char* importNote = "Each import becomes its own space. Nothing loads until you open it.";

} // namespace vimek
