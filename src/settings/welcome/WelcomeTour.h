#pragma once

#include "settings/welcome/WelcomeMotion.h"

#include <sigc++/signal.h>

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace vimek {

class Browser;
class Settings;

// The first-run tour's steps, in order.
inline constexpr std::array<const char*, 5> welcomeSteps = {"Welcome", "Bring it over", "Make it yours", "Privacy",
    "Ready"};
// The colour the tour starts from (and shows the window in) until a swatch is picked.
inline constexpr const char* welcomeStartColor = "#CFE8D4";

// The line the import step shows after something was brought over, or tried to be.
struct ImportStatus {
    std::string text;
    bool ok = false;
    friend bool operator==(const ImportStatus&, const ImportStatus&) = default;
};

// What one tour on screen holds: the current step, the colour picked for the active space,
// the privacy mode picked, the import step's last outcome and whether the browser is the
// desktop's default. Settings the steps change are written to their keys at once; this is
// only what lives as long as the tour is shown, and starts again when it is shown anew.
class WelcomeTour {
public:
    struct Hooks {
        // The front window's model, or null when no window is open.
        std::function<Browser*()> frontBrowser;
        // Closes the tour in its window.
        std::function<void()> done;
        // Whether the desktop opens https links with this browser.
        std::function<bool()> isDefaultBrowser;
    };

    WelcomeTour(Settings& settings, Hooks hooks);

    std::size_t page() const { return m_page; }
    // How the tour came to the current step, so the pages move at that way's pace.
    StepMove lastMove() const { return m_lastMove; }
    static constexpr std::size_t lastPage = welcomeSteps.size() - 1;
    bool onLastPage() const { return m_page >= lastPage; }
    bool showsBack() const { return m_page > 0; }
    bool showsSkip() const { return !onLastPage(); }
    // "Continue", or "Start Browsing" on the last step.
    std::string primaryTitle() const;

    // The primary button (Return): the next step, or finishing on the last one.
    void advance();
    void back();
    // A step name in the strip: that step, running nothing of the steps between.
    void goTo(std::size_t page);
    // "Start Browsing" and "Skip Setup": the picked colour goes to the front window's active
    // space, the tour is marked as seen, and it closes.
    void finish();

    const std::string& color() const { return m_color; }
    void pickColor(const std::string& hex);
    bool colorPicked() const { return m_colorPicked; }

    // The privacy preset shown as picked: the one the switches amount to when the tour
    // opened, then the one last pressed; none for the user's own mix.
    const std::optional<std::string>& mode() const { return m_mode; }
    void pickMode(const std::string& id);

    const std::optional<ImportStatus>& imported() const { return m_imported; }
    void setImported(ImportStatus status);

    bool isDefault() const { return m_isDefault; }
    // The later check after "Make Default".
    void recheckDefault();

    // Any of the above changed.
    sigc::signal<void()>& changed() { return m_changed; }

private:
    Settings& m_settings;
    Hooks m_hooks;
    std::size_t m_page = 0;
    StepMove m_lastMove = StepMove::None;
    std::string m_color = welcomeStartColor;
    bool m_colorPicked = false;
    std::optional<std::string> m_mode;
    std::optional<ImportStatus> m_imported;
    bool m_isDefault = false;
    bool m_finished = false;
    sigc::signal<void()> m_changed;
};

} // namespace vimek
