#pragma once

#include <functional>
#include <string>

namespace vimek {

class Settings;

// The Integrations page's two switches: Little Vimek's global shortcut and the desktop's
// search of bookmarks and Reading List pages. Each writes its key first and then applies
// it at once.
class IntegrationsSettings {
public:
    struct Hooks {
        // Binds the shortcut again from the setting (or leaves it unbound when off).
        std::function<void()> registerQuickHotkey;
        // Whether this desktop lets an app have a global shortcut at all.
        std::function<bool()> hotKeyAvailable;
        // Fills the desktop search's index, or empties it when the setting is off.
        std::function<void()> indexForSpotlight;
    };

    static constexpr const char* quickOffKey = "quickHotkeyOff";
    static constexpr const char* desktopSearchKey = "vimek.spotlight.enabled";
    static constexpr const char* unavailableHint = "Not available on this desktop";

    IntegrationsSettings(Settings& settings, Hooks hooks);

    bool shortcutOn() const;
    void setShortcut(bool on);
    // Where no global shortcut can work the row says so instead of offering a switch.
    bool shortcutAvailable() const;

    bool desktopSearchOn() const;
    void setDesktopSearch(bool on);

private:
    Settings& m_settings;
    Hooks m_hooks;
};

} // namespace vimek
