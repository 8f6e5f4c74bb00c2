/*
 * Admits user gestures spaced at least two seconds apart, counted from the last admitted launch.
 */
#include "tab/ExternalLaunchGate.h"

namespace vimek {

bool ExternalLaunchGate::admit(bool userGesture, Date now)
{
    if (!userGesture)
        return false;
    // A negative gap, after the clock is set back, admits.
    if (m_last && now.since(*m_last) < minimumInterval && now.since(*m_last) >= 0)
        return false;
    m_last = now;
    return true;
}

} // namespace vimek
