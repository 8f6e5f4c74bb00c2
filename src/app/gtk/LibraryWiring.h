#pragma once

#include "library/LibraryHost.h"
#include "library/LibrarySection.h"

#include <sigc++/connection.h>

#include <functional>
#include <memory>
#include <vector>

namespace vimek {
class Browser;
class Clipboard;
class Downloads;
class PromptPresenter;
} // namespace vimek

namespace Gtk {
class Window;
}

namespace vimek::gtk {

class LibraryWindow;
class WindowPromptPresenter;

// The one Library window of the program and what it reaches through the front browser
// window, the download manager and the desktop. The window is made on first use and kept,
// hidden when closed, until the program ends.
class LibraryWiring final : public LibraryHost {
public:
    struct Hooks {
        std::function<Browser*()> frontBrowser;
        std::function<void(Browser&)> present;
        // Puts the Library among the application's windows, so its keys work there too.
        std::function<void(LibraryWindow&)> adopt;
        Downloads* downloads = nullptr;
        Clipboard* clipboard = nullptr;
        WindowPromptPresenter* prompts = nullptr;
    };

    explicit LibraryWiring(Hooks hooks);
    ~LibraryWiring() override;

    void open(LibrarySection section);
    bool isLibrary(const Gtk::Window* window) const;
    // A browser window opened: its archive is followed while it is the front one.
    void windowOpened(Browser& browser);

    std::vector<LibraryArchivedTab> archive() const override;
    void restoreArchived(const Uuid& id) override;
    void removeArchived(const Uuid& id) override;
    bool hasFrontWindow() const override;
    void openInFrontWindow(const std::string& url) override;
    void toast(const std::string& text) override;
    void copyText(const std::string& text) override;
    std::vector<LibraryDownload> downloads() const override;
    void clearFinishedDownloads() override;
    void openFile(const std::filesystem::path& file) override;
    void showInFolder(const std::filesystem::path& file) override;
    void ask(PromptContent prompt, std::function<void(int)> answer) override;

private:
    void archiveMayHaveChanged();

    Hooks m_hooks;
    std::unique_ptr<LibraryWindow> m_window;
    std::vector<Uuid> m_seenArchive;
    std::vector<sigc::connection> m_connections;
};

} // namespace vimek::gtk
