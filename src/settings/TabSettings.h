#pragma once

#include "settings/SettingRow.h"

#include <vector>

namespace vimek {

// The choices of the Tabs and Glance pages, in display order.
const ChoiceOptions<std::int64_t>& sleepChoices();
const ChoiceOptions<std::int64_t>& archiveChoices();
const ChoiceOptions<std::string>& newTabPositionChoices();
const ChoiceOptions<std::string>& glanceModifierChoices();

// The Tabs page: where new tabs go, what closing selects, sleeping and archiving, and the
// button that puts the background tabs to sleep now (its action "sleepNow").
std::vector<SettingRow> tabSettingRows();

// The Glance page's one row and the note above it.
SettingRow glanceSettingRow();
inline constexpr const char* glanceNote
    = "Look at a link without leaving the page: it opens in a card over the one you're reading. Ctrl+Return keeps "
      "it as a tab, Esc puts it away.";

} // namespace vimek
