/*
 * Reports the version and build number fixed by macros at compile time; nothing is read at run
 * time.
 */
#include "app/AppVersion.h"

namespace vimek {

std::string appVersion()
{
#ifdef VIMEK_VERSION
    return VIMEK_VERSION;
#else
    return "dev";
#endif
}

std::optional<std::string> appBuild()
{
#ifdef VIMEK_BUILD
    std::string build = VIMEK_BUILD;
    if (!build.empty())
        return build;
#endif
    return std::nullopt;
}

} // namespace vimek
