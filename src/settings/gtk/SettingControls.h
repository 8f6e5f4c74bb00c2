#pragma once

#include "settings/SettingRow.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Gtk {
class Widget;
}

namespace vimek {
class Settings;
}

namespace vimek::gtk {

class Section;

// Runs a button row's action by name.
using SettingAction = std::function<void(const std::string& action)>;

// The row for one bound setting: its control reads the key, writes it on every change and
// follows changes made elsewhere. A managed widget.
Gtk::Widget* makeSettingRow(Settings& settings, const SettingRow& row, const SettingAction& run = {});

// A section of such rows with a divider between each two.
Section* makeSettingSection(Settings& settings, const std::string& title, const std::optional<std::string>& note,
    const std::vector<SettingRow>& rows, const SettingAction& run = {});

} // namespace vimek::gtk
