#pragma once

#include "platform/Settings.h"
#include "ui/AboutText.h"
#include "ui/ContentBlockingStatus.h"
#include "ui/UpdateService.h"

#include <gtkmm/box.h>
#include <gtkmm/label.h>

namespace vimek::gtk {

class AppIconArt;
class VimekButton;

// The content of the About window, 340 × 450: the application icon in the chosen style,
// the name with the beta pill, the version line, the tagline and a note, the update button
// with the last status of the update check and, when content blocking is not protecting
// pages, why (both followed as they change), and the beta note.
class AboutCard : public Gtk::Box {
public:
    static constexpr int width = 340;
    static constexpr int height = 450;

    AboutCard(AboutVersion version, UpdateService& updater, Settings& settings = Settings::shared(),
        ContentBlockingStatus* blocking = nullptr);
    ~AboutCard() override;

    Gtk::Label& versionLine() { return m_version; }
    Gtk::Label& statusLine() { return m_status; }
    Gtk::Label& blockingLine() { return m_blocking; }
    Gtk::Label& betaNote() { return m_betaNote; }
    VimekButton& checkButton() { return *m_check; }
    AppIconArt& icon() { return *m_icon; }

private:
    void showStatus();
    void showBlockingStatus();

    UpdateService& m_updater;
    ContentBlockingStatus* m_blockingStatus;
    AppIconArt* m_icon = nullptr;
    Gtk::Label m_version;
    Gtk::Label m_status;
    Gtk::Label m_blocking;
    Gtk::Label m_betaNote;
    VimekButton* m_check = nullptr;
    sigc::connection m_statusChanged;
    sigc::connection m_blockingChanged;
    sigc::connection m_iconChanged;
};

} // namespace vimek::gtk
