#pragma once

#include "library/SpacesFile.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace vimek {

class Browser;

// The window's spaces with their exportable tabs (those with an address), in order.
SpacesFile spacesFileOf(const Browser& browser);

// Writes the window's spaces to `path`: the bookmarks form when its extension is ".html"
// in any case, our JSON otherwise. Says in a toast what was written or why it wasn't.
void exportSpaces(Browser& browser, const std::filesystem::path& path);
// Adds the file's spaces, folders and (at most 3,000 per space, unloaded) tabs to the
// window. Only web addresses and about:blank become tabs.
void importSpaces(Browser& browser, const std::filesystem::path& path);
inline constexpr size_t importedTabLimit = 3000;

// What the two commands ask the desktop's file chooser.
struct SpacesFileRequest {
    enum class Kind { Save, Open };
    Kind kind = Kind::Save;
    std::string title;
    std::string proposedName;
    std::string message;
};
using ChosenFile = std::function<void(std::optional<std::filesystem::path>)>;
using SpacesFileChooser = std::function<void(Browser&, const SpacesFileRequest&, ChosenFile)>;
// Set by the application when it starts; without a chooser the commands do nothing.
void setSpacesFileChooser(SpacesFileChooser chooser);

// "Export Spaces…" and "Import Spaces…": a private window only says why not; otherwise a
// file is chosen, and the window, if it is still open then, writes or reads it.
void exportSpacesCommand(Browser& browser);
void importSpacesCommand(Browser& browser);

} // namespace vimek
