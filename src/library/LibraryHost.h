#pragma once

#include "platform/Date.h"
#include "platform/PromptContent.h"
#include "platform/Uuid.h"

#include <sigc++/signal.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vimek {

// An archived tab of the front window, as the Library lists it.
struct LibraryArchivedTab {
    Uuid id;
    std::string url;
    std::string title;
    Date lastActive;
};

enum class LibraryDownloadState { Running, Done, Failed, Cancelled };

// A download, as the Library lists it.
struct LibraryDownload {
    Uuid id;
    std::string name;
    std::optional<std::filesystem::path> dest;
    LibraryDownloadState state = LibraryDownloadState::Running;
    // How far a running download is, from 0 to 1, when that is known.
    std::optional<double> progress;
};

// What the Library needs of the rest of the program: the front browser window, the
// download manager and the desktop. The application fills it; tests fake it.
class LibraryHost {
public:
    virtual ~LibraryHost() = default;

    // The front window's archive, oldest first; empty when there is no window.
    virtual std::vector<LibraryArchivedTab> archive() const = 0;
    // Reopens the archived tab as the front window's selected tab and brings that window
    // forward; nothing without a window.
    virtual void restoreArchived(const Uuid& id) = 0;
    // Drops the record from the front window's archive; nothing without a window.
    virtual void removeArchived(const Uuid& id) = 0;

    virtual bool hasFrontWindow() const = 0;
    // A new selected tab with `url` after the front window's current tab; the window comes
    // forward. Only called while there is a front window.
    virtual void openInFrontWindow(const std::string& url) = 0;
    // A toast in the front window; nothing without one.
    virtual void toast(const std::string& text) = 0;
    virtual void copyText(const std::string& text) = 0;

    // Every download, newest first.
    virtual std::vector<LibraryDownload> downloads() const = 0;
    // Drops every download that is not running.
    virtual void clearFinishedDownloads() = 0;
    virtual void openFile(const std::filesystem::path& file) = 0;
    virtual void showInFolder(const std::filesystem::path& file) = 0;

    // Asks over the Library window; `answer` gets the chosen button's index.
    virtual void ask(PromptContent prompt, std::function<void(int button)> answer) = 0;

    // Emitted when the front window's archive or the downloads changed.
    sigc::signal<void()>& changed() { return m_changed; }

private:
    sigc::signal<void()> m_changed;
};

} // namespace vimek
