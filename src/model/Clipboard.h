#pragma once

#include <string>

#include "tab/Page.h"

namespace vimek {
class PageImage;
}

namespace vimek {

// The desktop's clipboard as window models use it. The view layer installs the display's
// own; headless code and tests pass their own or none.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    // Replaces what the clipboard holds with plain text.
    virtual void setText(const std::string& text) = 0;
    // Replaces what the clipboard holds with a password: marked so clipboard managers keep
    // no history of it, and taken off again after a while if it is still there.
    virtual void setSecretText(const std::string& text) { setText(text); }
    // Replaces what the clipboard holds with a picture.
    virtual void setImage(const PageImage& image) = 0;
};

} // namespace vimek
