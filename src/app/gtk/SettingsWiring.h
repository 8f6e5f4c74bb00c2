#pragma once

#include "app/InternalPages.h"
#include "app/gtk/SettingsPageTable.h"

namespace Gtk {
class Widget;
}

namespace vimek::gtk {

// The settings page and the welcome tour in the application: every way into them (the
// menu, the column menu, the palette, the assistant panel) and what a window shows for its
// internal page.
class SettingsWiring {
public:
    SettingsWiring(SettingsPageServices services, InternalPages::Hooks hooks);
    ~SettingsWiring();
    SettingsWiring(const SettingsWiring&) = delete;
    SettingsWiring& operator=(const SettingsWiring&) = delete;

    // Whether the settings page has the section's page.
    bool hasPage(const std::string& section) const;
    // Shows the settings at the section in the front window; false, and nothing shown, when
    // the section has no page yet.
    bool showSettingsPane(const std::string& section);
    // "Settings…": the General page, or while it is not built the first page there is.
    bool showSettings();
    InternalPages& pages() { return m_pages; }
    // The view of a window's internal page; null for one not built.
    Gtk::Widget* makeInternalPage(Browser& browser, const InternalPage& page);

private:
    InternalPages m_pages;
    SettingsPageTable m_table;
};

} // namespace vimek::gtk
