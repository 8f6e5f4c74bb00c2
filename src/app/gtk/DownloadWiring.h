#pragma once

#include "downloads/Downloads.h"
#include "downloads/gtk/WebKitDownloads.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Gtk {
class Window;
}

namespace vimek {
class Browser;
class Settings;
} // namespace vimek

namespace vimek::gtk {

// The program's download manager, fed by every engine session and shown in the space
// bar's ring and the Downloads panel. Toasts and the save dialog go to the front window.
class DownloadWiring {
public:
    struct Hooks {
        std::function<Browser*()> frontBrowser;
        std::function<Gtk::Window*(Browser&)> windowOf;
    };

    DownloadWiring(Settings& settings, Hooks hooks);
    ~DownloadWiring();

    Downloads& downloads() { return *m_downloads; }
    // A window is up: what had to be said before any window existed (a damaged list at
    // start-up) is said there.
    void windowOpened(Browser& browser);

private:
    bool startDownload(const std::string& url, DownloadPrivacy privacy);
    void toast(const std::string& text);

    Settings& m_settings;
    Hooks m_hooks;
    std::unique_ptr<Downloads> m_downloads;
    std::unique_ptr<WebKitDownloads> m_engine;
    std::vector<std::string> m_unsaid;
};

} // namespace vimek::gtk
