#pragma once

#include <gtkmm/box.h>
#include <gtkmm/entry.h>
#include <gtkmm/label.h>

#include <filesystem>
#include <string>
#include <vector>

namespace vimek {
class Settings;
class UpdateService;
}

namespace vimek::gtk {

class Row;
class VimekButton;

// What the About page shows of the program itself.
struct AboutPageFacts {
    std::string version;
    std::vector<std::filesystem::path> installedFiles;
    unsigned engineMajor = 0;
    unsigned engineMinor = 0;
    unsigned engineMicro = 0;
};

// The About page: name and version, the figures measured live (memory every 2 s), and the
// update check with its feed address.
class AboutSettingsView : public Gtk::Box {
public:
    AboutSettingsView(Settings& settings, UpdateService& updates, AboutPageFacts facts);
    ~AboutSettingsView() override;

private:
    void refreshFigures();
    void refreshUpdates();
    void releaseDefault();

    Settings& m_settings;
    UpdateService& m_updates;
    Gtk::Label m_size;
    Gtk::Label m_memory;
    Gtk::Label m_lastPage;
    Gtk::Label m_awake;
    Row* m_updateRow = nullptr;
    VimekButton* m_download = nullptr;
    Gtk::Entry m_feed;
    sigc::connection m_tick;
    sigc::connection m_status;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace vimek::gtk
