#pragma once

#include "model/Clipboard.h"

namespace vimek::gtk {

// The clipboard of the default display.
class DisplayClipboard final : public Clipboard {
public:
    void setText(const std::string& text) override;
};

} // namespace vimek::gtk
