#include "settings/gtk/TabSettingsPage.h"

#include "model/Browser.h"
#include "settings/TabSettings.h"
#include "settings/gtk/SettingControls.h"
#include "ui/gtk/Section.h"

namespace vimek::gtk {

Gtk::Widget* makeTabSettingsPage(Browser& browser)
{
    // "Sleep Now" acts on the window that shows the page; the window may close first.
    std::weak_ptr<Browser> weak = browser.weak_from_this();
    return makeSettingSection(browser.settings(), "Tabs", std::nullopt, tabSettingRows(), [weak](const std::string& action) {
        if (auto window = weak.lock(); window && action == "sleepNow")
            window->sleepBackgroundTabs();
    });
}

Gtk::Widget* makeGlanceSettingsPage(Browser& browser)
{
    return makeSettingSection(browser.settings(), "Glance", glanceNote, {glanceSettingRow()});
}

} // namespace vimek::gtk
