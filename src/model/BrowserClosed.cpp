// The list of recently closed tabs.
#include "model/Browser.h"

namespace vimek {

void Browser::reopenLastClosedTab()
{
    if (!m_closed.empty())
        reopenClosedTab(m_closed.back());
}

} // namespace vimek
