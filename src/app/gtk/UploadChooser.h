#pragma once

#include "platform/PromptPresenter.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vimek {

// The desktop's file chooser for a page's upload, over the window when it still has one:
// the chosen files' paths, or none when it was cancelled. Files only: the engine never
// asks for a folder.
void chooseUploadFiles(std::optional<WindowHandle> window, bool multiple,
    std::function<void(std::optional<std::vector<std::string>>)> answer);

// The desktop's folder chooser, for the sync folder: the chosen folder, or none.
void chooseFolder(std::optional<WindowHandle> window, const std::string& title,
    std::function<void(std::optional<std::string>)> answer);

} // namespace vimek
