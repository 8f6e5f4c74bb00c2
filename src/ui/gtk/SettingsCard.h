#pragma once

#include <gtkmm/box.h>

namespace vimek::gtk {

// The rounded card behind a group of settings rows: white with a faint border and shadow
// in light mode, a barely lighter surface with a slightly stronger border in dark mode.
class SettingsCard : public Gtk::Box {
public:
    SettingsCard();
};

} // namespace vimek::gtk
