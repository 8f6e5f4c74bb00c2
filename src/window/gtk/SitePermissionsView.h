#pragma once

#include <gtkmm/box.h>
#include <gtkmm/sizegroup.h>

#include <string>

namespace vimek {
class Settings;
}

namespace vimek::gtk {

// One site's permission choices, a row per kind: camera, microphone, notifications and
// location may be asked; autoplay and pop-ups are allowed until blocked. The stored
// decisions are the only record: every row reads its own afresh, also when another view
// changes them.
class SitePermissionsView : public Gtk::Box {
public:
    // `site` is the page's address or origin: answers belong to scheme, host and port.
    SitePermissionsView(Settings& settings, std::string site);

private:
    Glib::RefPtr<Gtk::SizeGroup> m_names;
    Glib::RefPtr<Gtk::SizeGroup> m_choosers;
};

} // namespace vimek::gtk
