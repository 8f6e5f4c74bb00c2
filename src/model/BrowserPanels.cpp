/*
 * Stores the AI panel's open state and signals only real changes.
 */
#include "model/Browser.h"

namespace vimek {

void Browser::setAIOpen(bool open)
{
    if (m_aiOpen == open)
        return;
    m_aiOpen = open;
    m_changedSignal.emit();
}

} // namespace vimek
