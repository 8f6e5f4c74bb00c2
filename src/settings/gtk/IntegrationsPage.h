#pragma once

#include "settings/IntegrationsSettings.h"

#include <gtkmm/box.h>

namespace vimek::gtk {

// The Integrations page: Little Vimek's global shortcut and the desktop's search of
// bookmarks and Reading List pages.
class IntegrationsPage : public Gtk::Box {
public:
    IntegrationsPage(Settings& settings, IntegrationsSettings::Hooks hooks);

private:
    IntegrationsSettings m_model;
};

} // namespace vimek::gtk
