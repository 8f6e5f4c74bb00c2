#pragma once

#include "platform/PromptPresenter.h"
#include "tab/Page.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vimek {

// The desktop's file chooser for a page's upload, over the window when it still has one:
// the chosen files' (or folder's) paths, or none when it was cancelled.
void chooseUploadFiles(std::optional<WindowHandle> window, UploadPick pick,
    std::function<void(std::optional<std::vector<std::string>>)> answer);

// The desktop's folder chooser, for the sync folder: the chosen folder, or none.
void chooseFolder(std::optional<WindowHandle> window, const std::string& title,
    std::function<void(std::optional<std::string>)> answer);

} // namespace vimek
