#include "sidebar/ColumnMenuModel.h"

#include "sidebar/SidebarTexts.h"

namespace vimek {

std::vector<std::vector<ColumnMenuItem>> columnMenuSections(const Settings& settings)
{
    return {
        {
            {"Make It Yours…", "edit"},
            {foldItemTitle(settings), "fold"},
            {layoutItemTitle(settings), "layout"},
        },
        {{"Clear Today's Tabs", "clear"}},
    };
}

} // namespace vimek
