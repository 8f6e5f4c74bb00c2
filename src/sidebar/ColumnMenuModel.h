#pragma once

#include <string>
#include <vector>

namespace vimek {

class Settings;

// One item of the column's "More" menu: its title and the name of the bar's action.
struct ColumnMenuItem {
    std::string title;
    std::string action;
};

// The commands of the column menu that the application provides, when it does.
struct ColumnMenuFeatures {
    bool bringArcOver = false;
    // The settings page, and its Downloads section.
    bool settings = false;
    bool downloadSettings = false;
};

// The column menu in sections, as the stored settings stand now. Only items whose feature
// is built are listed: the archive panel and the settings page come back here when they
// land.
std::vector<std::vector<ColumnMenuItem>> columnMenuSections(const Settings& settings, ColumnMenuFeatures features = {});

} // namespace vimek
