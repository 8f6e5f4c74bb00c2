#pragma once

#include "palette/quick/QuickWindow.h"

#include <cstdint>
#include <functional>

typedef struct _GdkDisplay GdkDisplay;

namespace vimek::gtk {

// Shift+Alt+Space grabbed on the X root window, with Caps Lock and Num Lock in any state.
// The grab fails with "taken" when another X client holds the keys.
class X11HotKey : public GlobalHotKey {
public:
    // Whether the default display is an X11 one.
    static bool available();

    // `pressedAt` is told the X server time of each press, before `pressed` runs.
    explicit X11HotKey(std::function<void(std::uint32_t time)> pressedAt = {});
    ~X11HotKey() override;

    void bind(std::function<void()> pressed, std::function<void(HotKeyResult)> done) override;
    void unbind() override;

private:
    static int onXEvent(GdkDisplay* display, void* event, void* self);

    std::function<void(std::uint32_t)> m_pressedAt;
    std::function<void()> m_pressed;
    unsigned m_keycode = 0;
    unsigned long m_handler = 0;
    bool m_grabbed = false;
};

} // namespace vimek::gtk
