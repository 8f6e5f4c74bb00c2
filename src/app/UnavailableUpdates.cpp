#include "app/UnavailableUpdates.h"

namespace vimek {

void UnavailableUpdates::check(UpdateCheckMode mode)
{
    // The quiet check at launch has nothing to say.
    if (mode == UpdateCheckMode::Quiet || m_status == message)
        return;
    m_status = message;
    m_changed.emit();
}

std::string appVersion()
{
#ifdef VIMEK_VERSION
    return VIMEK_VERSION;
#else
    return "dev";
#endif
}

} // namespace vimek
