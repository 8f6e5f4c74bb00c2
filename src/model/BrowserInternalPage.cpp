#include "model/Browser.h"

namespace vimek {

void Browser::setPage(std::optional<InternalPage> page)
{
    if (m_page == page)
        return;
    m_page = std::move(page);
    // A view state: published, never saved.
    m_changedSignal.emit();
}

void Browser::closeSettings()
{
    setPage(std::nullopt);
    focusActivePage();
}

} // namespace vimek
