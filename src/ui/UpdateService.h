#pragma once

#include <sigc++/signal.h>

#include <optional>
#include <string>

namespace vimek {

// Who started an update check: the automatic one at launch stays quiet, one the user asked
// for (the About card, the menu, the settings page) also reports its result as a toast.
enum class UpdateCheckMode {
    Quiet,
    UserAsked,
};

// The update check as the views see it: a status line that changes as checks run, and a
// way to start one. The application shell owns the real checker and hands it to the views
// that show its status.
class UpdateService {
public:
    virtual ~UpdateService() = default;

    // The text of the last status; empty before the first check.
    virtual std::string status() const = 0;
    // Emitted on the main loop each time `status` changes.
    virtual sigc::signal<void()>& statusChanged() = 0;
    virtual void check(UpdateCheckMode mode) = 0;
    // The newer version a check found this run, if any; it changes with `status`.
    virtual std::optional<std::string> availableVersion() const { return std::nullopt; }
    // Opens the newer version's download; nothing when none was found.
    virtual void openDownload() {}
};

} // namespace vimek
