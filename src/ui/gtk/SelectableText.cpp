#include "ui/gtk/SelectableText.h"

#include <glibmm/main.h>
#include <gtkmm/eventcontrollerfocus.h>
#include <gtkmm/gestureclick.h>
#include <sigc++/adaptors/track_obj.h>

namespace vimek::gtk {

void keepOffTabChain(Gtk::Label& label)
{
    // A selectable label is focusable, so Tab would stop on every message and paragraph,
    // with a focus box around text that does nothing. It takes the focus only from the
    // pointer that starts a selection, which Ctrl+C then copies, and gives the focusable
    // flag back up once the focus moves on. It gives up "can focus" too: a label that only
    // loses "focusable" still claims a Tab that reaches it, without taking the focus, so
    // Tab would stop dead there and never reach the controls after it.
    auto offTabChain = [&label](bool off) {
        label.set_focusable(!off);
        label.set_can_focus(!off);
    };
    offTabChain(true);
    auto press = Gtk::GestureClick::create();
    press->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
    press->signal_pressed().connect([offTabChain](int, double, double) { offTabChain(false); });
    label.add_controller(press);
    auto focus = Gtk::EventControllerFocus::create();
    focus->signal_leave().connect([offTabChain] { offTabChain(true); });
    label.add_controller(focus);
}

void makeSelectable(Gtk::Label& label)
{
    label.set_selectable(true);
    keepOffTabChain(label);
    auto focus = Gtk::EventControllerFocus::create();
    focus->signal_enter().connect([&label] {
        // The toolkit selects the text as it gives the focus; that is undone just after.
        Glib::signal_idle().connect_once(sigc::track_obj(
            [&label] {
                int start = 0, end = 0;
                if (label.get_selection_bounds(start, end) && start == 0
                    && end == static_cast<int>(label.get_text().length()))
                    label.select_region(0, 0);
            },
            label));
    });
    label.add_controller(focus);
}

} // namespace vimek::gtk
