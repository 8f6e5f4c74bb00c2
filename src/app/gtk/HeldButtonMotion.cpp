#include "app/gtk/HeldButtonMotion.h"

#include <gtkmm/eventcontrollerlegacy.h>
#include <gtkmm/window.h>

#include <memory>

namespace vimek::gtk {

namespace {

constexpr GdkModifierType buttonMasks
    = GdkModifierType(GDK_BUTTON1_MASK | GDK_BUTTON2_MASK | GDK_BUTTON3_MASK | GDK_BUTTON4_MASK | GDK_BUTTON5_MASK);

} // namespace

void keepClicksWholeAcrossLayout(Gtk::Window& window)
{
    auto held = std::make_shared<bool>(false);
    auto events = Gtk::EventControllerLegacy::create();
    // The capture phase sees the event before any row or button below can act on it.
    events->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
    events->signal_event().connect(
        [held](const Glib::RefPtr<const Gdk::Event>& event) {
            GdkEvent* raw = const_cast<GdkEvent*>(event->gobj());
            switch (gdk_event_get_event_type(raw)) {
            case GDK_BUTTON_PRESS:
                *held = true;
                return false;
            case GDK_BUTTON_RELEASE:
                *held = false;
                return false;
            case GDK_MOTION_NOTIFY:
                // Made-up motion carries no time. A real one with no button down means the
                // release went elsewhere, and the press is over.
                if (gdk_event_get_time(raw) != GDK_CURRENT_TIME) {
                    if ((gdk_event_get_modifier_state(raw) & buttonMasks) == 0)
                        *held = false;
                    return false;
                }
                // The pointer stood still meanwhile: the press's own widget keeps it.
                return *held;
            default:
                return false;
            }
        },
        false);
    window.add_controller(events);
}

} // namespace vimek::gtk
