#pragma once

#include "ui/UpdateService.h"

namespace vimek {

// The update service the About card shows until the browser has an update feed to read:
// asking for a check says plainly that none can be made, rather than pretending one ran.
class UnavailableUpdates final : public UpdateService {
public:
    static constexpr const char* message = "Checking for updates is not available in this version.";

    std::string status() const override { return m_status; }
    sigc::signal<void()>& statusChanged() override { return m_changed; }
    void check(UpdateCheckMode mode) override;

private:
    std::string m_status;
    sigc::signal<void()> m_changed;
};

// The version of this build, or "dev" when the build does not name one.
std::string appVersion();

} // namespace vimek
