#pragma once

#include "downloads/DownloadItem.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace Gtk {
class Window;
}

namespace vimek::gtk {

// What the desktop does with downloaded files.

// A finished file remembers the address it came from (the "user.xdg.origin.url"
// attribute file managers show), and files of ordinary windows join the recent files.
void markDownloadedFile(const std::filesystem::path& file, const std::optional<std::string>& source, DownloadPrivacy privacy);

// The file manager shows the file selected (FileManager1.ShowItems on the session bus);
// without one, the folder that holds it opens.
void showFileInFolder(const std::filesystem::path& file);

// Opens the file with the desktop's handler for its type. A program is never started as
// such: files the desktop would run are shown in their folder instead.
void openDownloadedFile(const std::filesystem::path& file);

// Opens a folder in the desktop's file manager.
void openFolder(const std::filesystem::path& folder);

// Asks where to save `name` with the desktop's save dialog over `parent` (or free-standing).
void chooseSaveDestination(Gtk::Window* parent, const std::string& name, const std::filesystem::path& folder,
    std::function<void(std::optional<std::filesystem::path>)> answer);

} // namespace vimek::gtk
