#include "model/Browser.h"

namespace vimek {

Tab* Browser::adoptMiniTab(Tab& mini)
{
    if (!mini.page())
        return nullptr;
    // The page was made in the website data of the mini tab's space; the tab that takes it
    // stays in that space, so its cookies and logins keep matching its page.
    TabRecord record = freshRecord(mini.record().url);
    record.space = mini.record().space;
    // The page has loaded already and will not tell its title again.
    record.title = mini.record().title;
    auto made = makeTab(std::move(record));
    made->opener = mini.id();
    Tab* anchor = activeTab();
    Tab& placed = openTab(std::move(made), anchor && anchor->record().space == mini.record().space ? anchor : nullptr);
    placed.attachPage(mini.takePage());
    selectTab(placed);
    changed();
    return &placed;
}

} // namespace vimek
