#include "../../model/BrowserFixture.h"
#include "window/gtk/SitePanel.h"

#include <gtk/gtk.h>
#include <gtkmm/button.h>
#include <gtkmm/image.h>
#include <gtkmm/init.h>
#include <gtkmm/label.h>
#include <gtkmm/window.h>

using namespace vimek;
using namespace vimek::test;
using namespace vimek::gtk;

namespace {

// Gathers the root and everything below it, parents before children and siblings in order, so a
// search through the result meets the labels in the order of the tree.
void collect(Gtk::Widget& root, std::vector<Gtk::Widget*>& out)
{
    out.push_back(&root);
    for (auto* child = root.get_first_child(); child; child = child->get_next_sibling())
        collect(*child, out);
}

bool startGtk()
{
    // A function's static is initialised once per process, so every test can ask for the toolkit
    // and only the first one starts it.
    static bool started = [] {
        gtk_init();
        Gtk::init_gtkmm_internals();
        return true;
    }();
    return started;
}

class SitePanelTest : public BrowserFixture {
protected:
    SitePanelTest()
    {
        b = open();
        Tab& tab = b->openTab(b->makeTab(record(b->activeSpaceID(), "https://www.news.test/a")));
        b->selectTab(tab);
        // The callbacks capture the fixture and read its fields when called. A test can therefore
        // change the numbers after construction and still see them in the panel.
        tools.pageTrackers = [this](const Uuid&) { return trackers; };
        tools.weekTrackers = [](const std::string& site) { return site == "news.test" ? 12 : 0; };
        tools.watchReport = [this](std::function<void()> f) { return reportChanged.connect(std::move(f)); };
        tools.boost = [this](const std::string&) { return boost; };
        tools.openPrivacyReport = [this] { ++reportsOpened; };
    }
    ~SitePanelTest() override
    {
        // The panel was attached to the anchor by hand with set_parent, so it has to be detached
        // by hand too, before the members are destroyed.
        if (panel)
            panel->unparent();
    }

    // The panel gets its parent and the window is presented before the model is told to open it,
    // because a popup needs a parent on screen to appear against. Opening goes through the model,
    // as the panel follows that state.
    void show()
    {
        panel = std::make_unique<SitePanel>(*b, tools);
        window.set_child(anchor);
        panel->set_parent(anchor);
        window.present();
        b->setSitePanel(true);
    }
    std::vector<std::string> texts()
    {
        std::vector<Gtk::Widget*> all;
        collect(*panel, all);
        std::vector<std::string> out;
        for (auto* w : all)
            if (auto* label = dynamic_cast<Gtk::Label*>(w))
                out.push_back(label->get_text());
        return out;
    }
    bool shows(const std::string& text)
    {
        auto all = texts();
        return std::find(all.begin(), all.end(), text) != all.end();
    }
    // The symbol at the start of the row that reads `text`.
    Gtk::Widget* symbolOf(const std::string& text)
    {
        std::vector<Gtk::Widget*> all;
        collect(*panel, all);
        // Takes the first label with exactly this text and steps to the first child of its parent,
        // so it relies on symbol and label being direct children of the same row. Without a match
        // the result is null.
        for (auto* w : all)
            if (auto* label = dynamic_cast<Gtk::Label*>(w); label && std::string(label->get_text()) == text)
                return label->get_parent()->get_first_child();
        return nullptr;
    }

    // The toolkit starts before the window below is made.
    bool gtkStarted = startGtk();
    std::shared_ptr<Browser> b;
    SiteTools tools;
    std::size_t trackers = 2;
    std::optional<bool> boost = false;
    sigc::signal<void()> reportChanged;
    int reportsOpened = 0;
    Gtk::Window window;
    Gtk::Button anchor;
    std::unique_ptr<SitePanel> panel;
};

} // namespace

TEST_F(SitePanelTest, TrackersWhileBlockingIsOffAndABoostThatIsOffShowGrey)
{
    settings.set("adblockAllowedSites", json::Json::array({"news.test"}));
    show();
    EXPECT_TRUE(shows("news.test"));
    EXPECT_TRUE(shows("Secure connection"));
    EXPECT_TRUE(shows("2 trackers here, blocking is off"));
    EXPECT_TRUE(shows("12 this week")) << "the week is counted under the host without www.";
    EXPECT_TRUE(symbolOf("2 trackers here, blocking is off")->has_css_class("dim-label"));
    EXPECT_TRUE(shows("Edit this site's Boost\u2026"));
    EXPECT_TRUE(symbolOf("Edit this site's Boost\u2026")->has_css_class("dim-label"));

    // The rows follow the report while the panel is open.
    settings.set("adblockAllowedSites", json::Json::array());
    // The count changes before the signal goes out, since the panel asks for it again in response.
    // One tracker also checks the singular wording.
    trackers = 1;
    reportChanged.emit();
    EXPECT_TRUE(shows("1 tracker blocked"));
    EXPECT_TRUE(symbolOf("1 tracker blocked")->has_css_class("accent"));
}

TEST_F(SitePanelTest, APageWithoutTrackersAndASiteWithoutBoost)
{
    trackers = 0;
    // No value means the site has no Boost and the row offers to make one, while false, the
    // fixture's default, means a Boost that exists but is off.
    boost = std::nullopt;
    show();
    EXPECT_TRUE(shows("No trackers on this page"));
    EXPECT_TRUE(symbolOf("No trackers on this page")->has_css_class("dim-label"));
    EXPECT_TRUE(shows("12 this week"));
    EXPECT_TRUE(shows("Boost this site\u2026"));

    // Closing through the model must hide the panel as well, without a direct call on it.
    b->setSitePanel(false);
    EXPECT_FALSE(panel->get_visible());
}
