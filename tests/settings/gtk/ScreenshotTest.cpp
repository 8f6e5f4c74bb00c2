/*
 * Draws the settings pages in light and then in dark and saves each drawing as a PNG; what it
 * checks is that the saving works, not how the pictures look. The fixture opens a browser with a
 * second space and stores a rule and a zoom for two sites, so the lists have something to show. It
 * also fills a table of page ids and the functions that make the pages. The test hands that table
 * to InAppSettings and walks it, so an id both selects a section and names its files.
 */
#include "../../model/BrowserFixture.h"
#include "MainLoop.h"
#include "WidgetPNG.h"
#include "SettingsGtkSupport.h"
#include "settings/gtk/GeneralSettingsPage.h"
#include "settings/gtk/InAppSettings.h"
#include "settings/gtk/IntegrationsPage.h"
#include "settings/gtk/LookSettingsPage.h"
#include "settings/gtk/PrivacySettingsPage.h"
#include "settings/gtk/SitesSettingsPage.h"
#include "settings/gtk/SpacesSettingsPage.h"
#include "settings/gtk/TabSettingsPage.h"
#include "ui/gtk/Theme.h"

#include <gtkmm/window.h>

#include <cstdlib>
#include <filesystem>

using namespace vimek;
using namespace vimek::test;
using namespace vimek::gtk;

namespace {

class SettingsScreenshots : public BrowserFixture {
protected:
    SettingsScreenshots()
    {
        b = open();
        b->addSpace("Work");
        settings.set("siteRules", json::Json::parse(R"J({"news.example": {"hide": [".cookie-banner", "#newsletter"]}})J"));
        settings.set("siteZoom", json::Json::parse(R"J({"docs.example": 1.25})J"));
        table = {{"general", [](Browser& w) { return makeGeneralSettingsPage(w, GeneralPageHooks{}); }},
            {"look", [](Browser& w) { return makeLookSettingsPage(w, [] {}); }},
            {"tabs", makeTabSettingsPage},
            {"spaces", [](Browser& w) { return makeSpacesSettingsPage(w, makeRoutingSettingsSection({})); }},
            {"glance", makeGlanceSettingsPage},
            {"privacy", [](Browser& w) { return makePrivacySettingsPage(w, PrivacyPageHooks{}); }},
            {"sites", [](Browser& w) { return makeSitesSettingsPage(w, {}); }},
            {"features", [](Browser& w) -> Gtk::Widget* {
                return Gtk::make_managed<IntegrationsPage>(w.settings(), IntegrationsSettings::Hooks{});
            }}};
    }

    // Member initialisers run before the constructor's body, so the toolkit is up before anything
    // there or in the test makes a widget.
    bool gtkStarted = startGtk();
    std::shared_ptr<Browser> b;
    SettingsPageTable table;
};

} // namespace

// Every page in both schemes, as PNGs for a person to look at.
TEST_F(SettingsScreenshots, every_page_light_and_dark)
{
    const char* build = std::getenv("VIMEK_TEST_BUILD_DIR");
    // Without the variable the pictures go under the working directory.
    auto folder = std::filesystem::path(build ? build : ".") / "screenshots" / "settings";
    std::filesystem::create_directories(folder);
    for (auto [scheme, name] : {std::pair{SchemeChoice::Light, "light"}, std::pair{SchemeChoice::Dark, "dark"}}) {
        Gtk::Window window;
        window.set_default_size(1100, 860);
        themed(window, scheme);
        auto* shown = Gtk::make_managed<InAppSettings>(*b, table, "general");
        window.set_child(*shown);
        window.present();
        for (const auto& page : table) {
            shown->selectSection(page.id);
            // Layout and drawing happen in the main loop, so a picture taken straight after the
            // selection could still show the page before.
            drainMainLoop(150);
            EXPECT_TRUE(saveWidgetPNG(window, folder / (page.id + "-" + name + ".png"))) << page.id;
        }
        window.destroy();
    }
}
