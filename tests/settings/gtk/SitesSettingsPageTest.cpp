#include "../../model/BrowserFixture.h"
#include "MainLoop.h"
#include "SettingsGtkSupport.h"
#include "settings/gtk/SitesSettingsPage.h"
#include "ui/gtk/Accessibility.h"
#include "ui/gtk/VimekButton.h"

#include <gtkmm/window.h>

using namespace vimek;
using namespace vimek::test;
using namespace vimek::gtk;

namespace {

class SitesSettingsPageTest : public BrowserFixture {
protected:
    SitesSettingsPageTest() { b = open(); }
    ~SitesSettingsPageTest() override { window.destroy(); }

    void show(Gtk::Widget* made)
    {
        page = made;
        window.set_child(*page);
        window.present();
    }
    bool shows(const std::string& text)
    {
        auto texts = labelTexts(*page);
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    Gtk::Button* button(const std::string& label)
    {
        std::vector<Gtk::Widget*> all;
        collectWidgets(*page, all);
        for (auto* w : all)
            if (auto* b = dynamic_cast<Gtk::Button*>(w); b && accessibleLabel(*b) == label)
                return b;
        return nullptr;
    }

    bool gtkStarted = startGtk();
    std::shared_ptr<Browser> b;
    Gtk::Window window;
    Gtk::Widget* page = nullptr;
    std::size_t count = 0;
    int opened = 0;
    sigc::signal<void()> changed;
};

} // namespace

TEST_F(SitesSettingsPageTest, the_summaries_follow_their_store_and_open_the_editor)
{
    show(makeRoutingSettingsSection({[this] { return count; }, &changed, [this] { ++opened; }}));
    EXPECT_TRUE(shows("None yet."));
    count = 2;
    changed.emit();
    EXPECT_TRUE(shows("2 rules."));
    g_signal_emit_by_name(controlOfRow<VimekButton>(*page, "Rules")->gobj(), "clicked");
    EXPECT_EQ(opened, 1);
}

TEST_F(SitesSettingsPageTest, forgetting_a_site_empties_the_list)
{
    settings.set("siteRules", json::Json::parse(R"J({"news.test": {"hide": [".ad"]}})J"));
    settings.set("siteZoom", json::Json::parse(R"J({"news.test": 1.25})J"));
    show(makeSitesSettingsPage(*b, {}));
    EXPECT_TRUE(shows(".ad"));
    EXPECT_TRUE(shows("125%"));
    ASSERT_TRUE(button("Forget news.test"));
    g_signal_emit_by_name(button("Forget news.test")->gobj(), "clicked");
    EXPECT_TRUE(pumpMainLoopUntil([&] { return shows("Nothing yet."); }, 5));
    EXPECT_FALSE(settings.value("siteRules")->contains("news.test"));
}
