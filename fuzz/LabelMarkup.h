#pragma once

// Whether text is markup a GTK label takes: Pango's markup, plus the links (<a href="...">)
// that labels add to it. Fails the run with the reason when it is not.

#include <string>

namespace vimek::fuzz {

void requireLabelMarkup(const std::string& markup);

} // namespace vimek::fuzz
