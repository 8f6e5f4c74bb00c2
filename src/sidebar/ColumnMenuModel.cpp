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
    if (features.bringArcOver)
        sections.push_back({{"Bring Arc Over", "arc"}});
    return sections;
}

} // namespace vimek
