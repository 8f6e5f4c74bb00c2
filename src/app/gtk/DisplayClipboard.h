#pragma once

#include "model/Clipboard.h"

namespace vimek::gtk {

// The clipboard of the default display.
class DisplayClipboard final : public Clipboard {
public:
    void setText(const std::string& text) override;
    void setImage(const PageImage& image) override;
};

} // namespace vimek::gtk
