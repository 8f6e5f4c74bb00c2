/*
 * Compares `keyWindow` by address against the listed windows and never dereferences it, so one
 * that is no longer listed falls through to the other choices.
 */
#include "app/FrontWindow.h"

#include "model/Browser.h"

namespace vimek {

Browser* frontBrowser(const Browser* keyWindow)
{
    const auto& all = Browser::all();
    if (keyWindow)
        for (auto& b : all)
            if (b.get() == keyWindow)
                return b.get();
    if (Browser* first = Browser::primary())
        return first;
    return all.empty() ? nullptr : all.front().get();
}

} // namespace vimek
