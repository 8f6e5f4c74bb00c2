/*
 * Holds one palette state per window in a static map keyed by the Browser's address, and signals
 * only real changes.
 */
#include "window/WindowOverlay.h"

#include <map>
#include <memory>

namespace vimek {

namespace {

std::map<const Browser*, std::unique_ptr<WindowOverlay>>& overlays()
{
    static std::map<const Browser*, std::unique_ptr<WindowOverlay>> all;
    return all;
}

} // namespace

void WindowOverlay::open(PaletteMode mode)
{
    // An empty optional equals no mode, so opening from closed passes; repeating the current mode
    // emits nothing.
    if (m_palette == mode)
        return;
    m_palette = mode;
    m_changed.emit();
}

void WindowOverlay::close()
{
    if (!m_palette)
        return;
    m_palette.reset();
    m_changed.emit();
}

WindowOverlay& WindowOverlay::forWindow(const Browser& browser)
{
    auto& slot = overlays()[&browser];
    if (!slot)
        slot = std::make_unique<WindowOverlay>();
    return *slot;
}

void WindowOverlay::forget(const Browser& browser) { overlays().erase(&browser); }

} // namespace vimek
