#pragma once

#include "model/Clipboard.h"

#include <functional>
#include <optional>
#include <string>

namespace vimek::gtk {

// The clipboard of the default display.
class DisplayClipboard final : public Clipboard {
public:
    void setText(const std::string& text) override;
    void setImage(const PageImage& image) override;
    // Reads the clipboard's text; `done` gets none when it holds no text or can't be read.
    static void readText(std::function<void(std::optional<std::string>)> done);
};

} // namespace vimek::gtk
