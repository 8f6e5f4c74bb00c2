#include "ui/gtk/SelectableText.h"

#include <glibmm/main.h>
#include <gtkmm/eventcontrollerfocus.h>
#include <sigc++/adaptors/track_obj.h>

namespace vimek::gtk {

void makeSelectable(Gtk::Label& label)
{
    label.set_selectable(true);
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
