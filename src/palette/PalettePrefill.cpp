/*
 * Switches a window's overlay to the palette in search mode, then emits the text on a signal 0.12
 * s later. One static timer serves all windows.
 */
#include "palette/PalettePrefill.h"

#include "model/Browser.h"
#include "platform/TimeSource.h"

namespace vimek {

namespace {

constexpr double prefillDelay = 0.12;

// One prefill waits at a time: a newer one replaces it.
Timer& pendingPrefill()
{
    static Timer timer;
    return timer;
}

} // namespace

sigc::signal<void(Browser&, const std::string&)>& palettePrefillRequested()
{
    static sigc::signal<void(Browser&, const std::string&)> signal;
    return signal;
}

void openPalettePrefilled(Browser& window, const std::string& text)
{
    window.setOverlay(Overlay{PaletteMode::Search});
    // The weak pointer covers a window destroyed during the delay; without an overlay by then,
    // nothing is emitted.
    pendingPrefill() = window.time().after(prefillDelay, [weak = window.weak_from_this(), text] {
        if (auto w = weak.lock(); w && w->overlay())
            palettePrefillRequested().emit(*w, text);
    });
}

} // namespace vimek
