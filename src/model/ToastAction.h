#pragma once

#include "platform/Uuid.h"

#include <functional>
#include <string>

namespace vimek {

// The button of a toast. A fresh id for every toast with a button tells two of them apart
// even when their texts are equal.
struct ToastAction {
    Uuid id = Uuid::random();
    std::string title;
    std::function<void()> run;
};

} // namespace vimek
