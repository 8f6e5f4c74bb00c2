#pragma once

#include <gtkmm/box.h>

namespace vimek {
class Downloads;
class Settings;
}

namespace vimek::gtk {

// The Downloads page: whether to ask where each file goes, the Downloads folder, and the
// list the downloads store keeps, redrawn as it changes.
class DownloadSettingsView : public Gtk::Box {
public:
    DownloadSettingsView(Settings& settings, Downloads* downloads);
    ~DownloadSettingsView() override;

private:
    void rebuild();

    Downloads* m_downloads;
    Gtk::Box m_list {Gtk::Orientation::VERTICAL, 0};
    sigc::connection m_changed;
};

} // namespace vimek::gtk
