#pragma once

#include "platform/PromptContent.h"

#include <optional>

namespace vimek {

// Where Return was pressed.
enum class ReturnOrigin {
    Field,
    // On one of the prompt's buttons, which the keyboard focus is on.
    Button,
    Elsewhere,
};

// The answer that Return gives: 0 from a field; the focused button's own index from a
// button, as GTK's buttons answer Return; elsewhere 0 through the default button, which
// exists only when the prompt has buttons. A button index that names no button answers
// nothing.
std::optional<int> returnAnswer(const PromptContent& promptContent, ReturnOrigin origin, int button = 0);

// The answer that Escape gives: the `cancel` button when it is a button other than the
// default one; 0 when `cancel` is 0, or none on a prompt that is not destructive; nothing
// when `cancel` names no button, or is none on a destructive prompt.
std::optional<int> escapeAnswer(const PromptContent& promptContent);

} // namespace vimek
