#pragma once

#include <sigc++/signal.h>

#include <string>

namespace vimek {

// Content blocking as the About card reports it: a line that is empty while pages are
// protected as the settings ask, and otherwise says why they are not. The application
// shell, which loads the rule list, implements it.
class ContentBlockingStatus {
public:
    virtual ~ContentBlockingStatus() = default;

    virtual std::string blockingStatus() const = 0;
    // Emitted on the main loop each time `blockingStatus` changes.
    virtual sigc::signal<void()>& blockingStatusChanged() = 0;
};

} // namespace vimek
