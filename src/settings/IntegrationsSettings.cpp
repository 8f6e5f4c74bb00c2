/*
 * Keeps two switches in the settings and tells a hook after each change; both count as on until a
 * value is stored.
 */
#include "settings/IntegrationsSettings.h"

#include "platform/Settings.h"

namespace vimek {

IntegrationsSettings::IntegrationsSettings(Settings& settings, Hooks hooks)
    : m_settings(settings)
    , m_hooks(std::move(hooks))
{
}

bool IntegrationsSettings::shortcutOn() const { return !m_settings.boolValue(quickOffKey, false); }

void IntegrationsSettings::setShortcut(bool on)
{
    // The key holds the off state, so turning the shortcut on stores false. The hook takes no
    // argument, so the new value has to be stored before it runs.
    m_settings.set(quickOffKey, !on);
    if (m_hooks.registerQuickHotkey)
        m_hooks.registerQuickHotkey();
}

bool IntegrationsSettings::shortcutAvailable() const { return m_hooks.hotKeyAvailable && m_hooks.hotKeyAvailable(); }

bool IntegrationsSettings::desktopSearchOn() const { return m_settings.boolValue(desktopSearchKey, true); }

void IntegrationsSettings::setDesktopSearch(bool on)
{
    m_settings.set(desktopSearchKey, on);
    if (m_hooks.indexForSpotlight)
        m_hooks.indexForSpotlight();
}

} // namespace vimek
