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
    // The password is offered as text together with the type "x-kde-passwordManagerHint"
    // ("secret"), which clipboard managers read as "keep no history of this", and taken
    // off the clipboard after `secretLifetime` seconds unless something else replaced it.
    void setSecretText(const std::string& text) override;
    double secretLifetime = 45;
    // Reads the clipboard's text; `done` gets none when it holds no text or can't be read.
    static void readText(std::function<void(std::optional<std::string>)> done);
};

} // namespace vimek::gtk
