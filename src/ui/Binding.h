#pragma once

#include <sigc++/signal.h>

#include <functional>

namespace vimek {

// A caller's value that a control reads and writes in place, with an optional signal
// that tells the control the value changed elsewhere (another control, the settings
// store), so it can redraw.
template <typename T>
struct Binding {
    std::function<T()> get;
    std::function<void(const T&)> set;
    sigc::signal<void()>* changed = nullptr;
};

} // namespace vimek
