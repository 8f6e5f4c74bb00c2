/*
 * Builds the column menu from two fixed sections, with the fold and layout titles worded from the
 * settings at the time of the call, and a last one that depends on the features passed in.
 */
#include "sidebar/ColumnMenuModel.h"

#include "sidebar/SidebarTexts.h"

namespace vimek {

std::vector<std::vector<ColumnMenuItem>> columnMenuSections(const Settings& settings, ColumnMenuFeatures features)
{
    std::vector<std::vector<ColumnMenuItem>> sections = {
        {
            {"Make It Yours…", "edit"},
            {foldItemTitle(settings), "fold"},
            {layoutItemTitle(settings), "layout"},
        },
        {{"Clear Today's Tabs", "clear"}},
    };
    std::vector<ColumnMenuItem> last;
    if (features.bringArcOver)
        last.push_back({"Bring Arc Over", "arc"});
    // downloadSettings alone adds nothing: its item also needs the settings page.
    if (features.settings && features.downloadSettings)
        last.push_back({"Downloads…", "downloads"});
    if (features.settings)
        last.push_back({"Settings…", "settings"});
    if (!last.empty())
        sections.push_back(std::move(last));
    return sections;
}

} // namespace vimek
