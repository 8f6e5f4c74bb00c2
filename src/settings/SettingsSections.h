#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vimek {

// One section of the settings page: its id, its title in the list and its symbol.
struct SettingsSection {
    std::string id;
    std::string title;
    std::string symbol;
};

// The 17 sections in list order.
const std::vector<SettingsSection>& settingsSections();
// The search words of a section, one string separated by spaces; empty for sections found
// by their title alone.
const std::string& settingsKeywords(const std::string& id);
// Whether the section is listed for the text in "Find a setting": an empty text lists
// every section; otherwise the whole text, as typed (spaces count), must occur in the
// title or in the search words, letter case aside.
bool settingsSectionMatches(const SettingsSection& section, std::string_view filter);
// The section's title, or empty for an id of no section.
std::string settingsSectionTitle(const std::string& id);

} // namespace vimek
