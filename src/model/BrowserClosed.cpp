// The list of recently closed tabs.
#include "model/Browser.h"

namespace vimek {

std::optional<TabRecord> Browser::takeLastClosed()
{
    if (m_closed.empty())
        return std::nullopt;
    TabRecord last = std::move(m_closed.back());
    m_closed.pop_back();
    return last;
}

} // namespace vimek
