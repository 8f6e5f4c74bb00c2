/*
 * Keeps the process-wide provider list and palette targets, each built on first call and returned
 * by reference.
 */
#include "palette/Action.h"
#include "palette/PaletteTargets.h"

namespace vimek {

std::vector<PaletteCommandProvider>& paletteCommandProviders()
{
    static std::vector<PaletteCommandProvider> providers;
    return providers;
}

PaletteTargets& appPaletteTargets()
{
    static PaletteTargets targets;
    return targets;
}

} // namespace vimek
