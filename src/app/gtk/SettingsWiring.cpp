/*
 * Owns the settings table and the internal pages, and points the program-wide ways into the
 * settings at this object. Requests arrive through the route, the palette or the space bar, are
 * checked against the table, and go on to the internal pages; a window later asks for the widget
 * itself. One object should hold these hooks at a time, as they are global and the destructor
 * empties them.
 */
#include "app/gtk/SettingsWiring.h"

#include "ai/panel/gtk/AISettingsPane.h"
#include "palette/PaletteTargets.h"
#include "settings/SettingsSections.h"
#include "settings/gtk/InAppSettings.h"
#include "sidebar/gtk/SpaceBar.h"

namespace vimek::gtk {

SettingsWiring::SettingsWiring(SettingsPageServices services, InternalPages::Hooks hooks)
    : m_pages(std::move(hooks))
{
    // Must come before the table is made, because the factories copy `services`. The lambda reads
    // the table when called, so it sees the finished one.
    services.hasPage = [this](const std::string& section) { return hasPage(section); };
    m_table = makeSettingsPageTable(services);
    setSettingsPageRoute([this](const std::string& section) { return showSettingsPane(section); });
    appPaletteTargets().hasSettingsPane = [this](const std::string& section) { return hasPage(section); };
    SpaceBar::setSettingsPaneRequested([this](Browser&, const std::string& section) { showSettingsPane(section); },
        [this](const std::string& section) { return hasPage(section); });
}

SettingsWiring::~SettingsWiring()
{
    // The hooks captured `this`; emptying them here keeps later calls from reaching a destroyed
    // object.
    setSettingsPageRoute({});
    appPaletteTargets().hasSettingsPane = {};
    SpaceBar::setSettingsPaneRequested({}, {});
}

bool SettingsWiring::hasPage(const std::string& section) const
{
    for (const auto& page : m_table)
        if (page.id == section && page.make)
            return true;
    return false;
}

bool SettingsWiring::showSettingsPane(const std::string& section)
{
    // A section whose page is not built yet is left to its old place (the AI panel's own
    // settings). General, or an id of no section, opens General, or the first page there is
    // while General is not built.
    const bool known = !settingsSectionTitle(section).empty();
    if (hasPage(section)) {
        m_pages.showSettingsPane(section);
        return true;
    }
    // A known section without a page, say "ai" with no assistant, returns false so the caller can
    // use another place. "general" and unknown ids carry on to the fallback.
    if (known && section != "general")
        return false;
    for (const auto& page : m_table) {
        if (page.make) {
            // If General has a page, the section can only be an unknown id here, and it is passed
            // on unchanged.
            m_pages.showSettingsPane(hasPage("general") ? section : page.id);
            return true;
        }
    }
    return false;
}

bool SettingsWiring::showSettings()
{
    if (hasPage("general") || m_table.empty())
        return showSettingsPane("general");
    // The fallback follows the order of the section list, not that of the table.
    for (const auto& section : settingsSections())
        if (hasPage(section.id))
            return showSettingsPane(section.id);
    return false;
}

Gtk::Widget* SettingsWiring::makeInternalPage(Browser& browser, const InternalPage& page)
{
    if (page.isSettings())
        return Gtk::make_managed<InAppSettings>(browser, m_table, page.section);
    return nullptr;
}

} // namespace vimek::gtk
