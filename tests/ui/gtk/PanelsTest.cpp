/*
 * Exercises floating panels that are stored under string keys: showFloatingPanel opens or reuses
 * one, floatingPanel finds it again, and the PanelChrome that is the window's child gives access
 * to its header and content. Panels outlast a single test, so the tests stay apart by using
 * different keys, and the fixture hides every toplevel and clears the front window lookup after
 * each one. The last test goes through the content registry instead, where an opener function asks
 * a registered maker for the widget to show.
 */
#include "GtkTestSupport.h"

#include "ui/SymbolIcons.h"
#include "ui/gtk/FloatingPanels.h"
#include "ui/gtk/PanelChrome.h"

#include <gtkmm/box.h>
#include <gtkmm/headerbar.h>
#include <gtkmm/label.h>
#include <gtest/gtest.h>

using namespace vimek;
using namespace vimek::gtk;

namespace {

// Panels live for the whole run, so every test opens its own keys.
class Panels : public testing::Test {
protected:
    void SetUp() override { test::ensureGtk(); }
    void TearDown() override
    {
        // A lookup installed by a test may capture that test's locals by reference. They are
        // already gone here, so the lookup is cleared before anything else can call it.
        setFrontWindowLookup(nullptr);
        for (auto* window : Gtk::Window::list_toplevels())
            window->hide();
        // Null unless the test called browser(). destroy() also takes the window off GTK's list of
        // toplevels, so a later test starts without a browser window.
        if (m_browser)
            m_browser->destroy();
    }

    // Creates the window on first use, so a test can check the state without a browser window
    // before asking for one. Later calls in the same test return the same window.
    Gtk::Window& browser()
    {
        if (!m_browser) {
            m_browser = std::make_unique<Gtk::Window>();
            auto* content = Gtk::make_managed<Gtk::Label>("page");
            m_browser->set_child(*content);
            m_browser->set_default_size(800, 600);
            EXPECT_TRUE(test::showAndLayOut(*m_browser, *content));
        }
        return *m_browser;
    }

    // Reads the chrome from the panel's current child on each call. Tests call it again after a
    // reopening instead of keeping the earlier reference.
    static PanelChrome& chromeOf(Gtk::Window& panel)
    {
        auto* chrome = dynamic_cast<PanelChrome*>(panel.get_child());
        EXPECT_TRUE(chrome);
        return *chrome;
    }

    std::unique_ptr<Gtk::Window> m_browser;
};

// The label is managed: the panel that takes it in owns it, and the test only keeps a plain
// pointer.
Gtk::Label* label(const char* text)
{
    return Gtk::make_managed<Gtk::Label>(text);
}

} // namespace

TEST_F(Panels, OneKeyIsOnePanelWhoseContentIsReplacedOnEveryOpening)
{
    auto* first = label("first");
    bool firstGone = false;
    // The flag stands in for the pointer, which must not be touched any more once the second
    // opening has dropped the label.
    first->signal_destroy().connect([&] { firstGone = true; });
    auto& panel = showFloatingPanel("test-reuse", "Downloads", 460, 440, first);
    EXPECT_EQ(floatingPanel("test-reuse"), &panel);
    EXPECT_EQ(chromeOf(panel).content(), first);

    auto* second = label("second");
    auto& again = showFloatingPanel("test-reuse", "Boost · example.com", 400, 600, second);
    EXPECT_EQ(&again, &panel) << "the key keeps one panel";
    EXPECT_EQ(chromeOf(panel).content(), second);
    EXPECT_TRUE(firstGone) << "the earlier content and its state are dropped";
    EXPECT_EQ(panel.get_title(), "Boost · example.com");
    EXPECT_TRUE(panel.get_visible());
    // A key that was never opened gives null, not a new panel.
    EXPECT_EQ(floatingPanel("test-other"), nullptr);
}

TEST_F(Panels, HeaderShowsTitleSubtitleAndThePrefixIcon)
{
    struct Case {
        const char* title;
        const char* header;
        std::optional<std::string> subtitle;
        const char* symbol;
    };
    // The title is cut at " · ": the first part becomes the header, the second the subtitle, and
    // further parts are left out, so "Boost · news.example · extra" gives "Boost" and
    // "news.example". The symbol follows the first part, and the last two titles share
    // "square.on.square".
    const Case cases[] = {
        {"Downloads", "Downloads", std::nullopt, "arrow.down"},
        {"Permissions · example.com", "Permissions", "example.com", "lock.shield"},
        {"Boost · news.example · extra", "Boost", "news.example", "bolt.fill"},
        {"Agent Runs", "Agent Runs", std::nullopt, "square.on.square"},
        {"Close Tabs I'm Done With", "Close Tabs I'm Done With", std::nullopt, "square.on.square"},
    };
    for (const auto& c : cases) {
        // All cases share one key, so each title replaces the one before it. That also checks that
        // nothing lingers: the subtitle "news.example" has to be hidden again for "Agent Runs".
        auto& panel = showFloatingPanel("test-header", c.title, 340, 330, label("body"));
        auto& header = chromeOf(panel).header();
        EXPECT_EQ(header.title().get_text(), c.header) << c.title;
        EXPECT_EQ(header.subtitle().get_visible(), c.subtitle.has_value()) << c.title;
        if (c.subtitle) {
            EXPECT_EQ(std::string(header.subtitle().get_text()), *c.subtitle) << c.title;
        }
        // Comparing through iconNameForSymbol pins down which symbol is chosen and leaves the
        // theme's icon name free to change.
        EXPECT_EQ(std::string(header.icon().get_icon_name()), iconNameForSymbol(c.symbol)) << c.title;
    }
}

TEST_F(Panels, ClosingHidesAndTheNextOpeningKeepsTheUsersSize)
{
    auto& panel = showFloatingPanel("test-size", "Privacy Report", 420, 560, label("report"));
    int width = 0, height = 0;
    // GTK keeps the default size up to date when a user resizes a window, so both the opener's
    // size and the user's later one can be read from here.
    panel.get_default_size(width, height);
    EXPECT_EQ(width, 420);
    EXPECT_EQ(height, 560);
    EXPECT_TRUE(panel.get_resizable());

    // The user makes it larger, then closes it.
    panel.set_default_size(520, 600);
    // GTK's default answer to a close request is to destroy the window. The panel has to survive
    // it, hidden and still found under its key.
    panel.close();
    EXPECT_TRUE(test::runUntil([&] { return !panel.get_visible(); }));
    EXPECT_EQ(floatingPanel("test-size"), &panel) << "closing only hides the panel";

    auto& again = showFloatingPanel("test-size", "Privacy Report", 420, 560, label("report"));
    EXPECT_EQ(&again, &panel);
    EXPECT_TRUE(panel.get_visible());
    panel.get_default_size(width, height);
    EXPECT_EQ(width, 520) << "the size of the opener's call applies only to the first creation";
    EXPECT_EQ(height, 600);
}

TEST_F(Panels, NewPanelsBelongToTheFrontBrowserWindow)
{
    auto& window = browser();
    Gtk::Window* front = &window;
    // The lambda reads the pointer at each call, so the test switches the front window just by
    // assigning to it.
    setFrontWindowLookup([&] { return front; });
    auto& panel = showFloatingPanel("test-front", "Air Traffic Control", 480, 460, label("rules"));
    EXPECT_EQ(panel.get_transient_for(), &window);

    // The lookup stays installed and now answers null, which is a different case from having no
    // lookup at all.
    front = nullptr;
    auto& loose = showFloatingPanel("test-no-window", "Downloads", 460, 440, label("list"));
    EXPECT_EQ(loose.get_transient_for(), nullptr) << "without a browser window the desktop places the panel";
    EXPECT_TRUE(loose.get_visible());

    // Reopened once a browser window exists, it stays above that one.
    front = &window;
    showFloatingPanel("test-no-window", "Downloads", 460, 440, label("list"));
    EXPECT_EQ(loose.get_transient_for(), &window);
}

TEST_F(Panels, WithoutALookupTheFrontWindowIsNeverAPanel)
{
    // The order matters: the panel is on screen before browser() makes its window, so the first
    // check has only a panel to choose and the second has both.
    showFloatingPanel("test-lookup", "Downloads", 460, 440, label("list"));
    EXPECT_EQ(frontWindowForPanels(), nullptr) << "a panel alone is no browser window";
    auto& window = browser();
    EXPECT_EQ(frontWindowForPanels(), &window);
}

TEST_F(Panels, ContentFillsTheRestOfThePanelFromTheTop)
{
    auto* list = Gtk::make_managed<Gtk::Box>();
    list->set_vexpand(true);
    auto& panel = showFloatingPanel("test-fill", "Downloads", 460, 440, list);
    // Before the first layout every size is 0 and the bounds below would mean nothing.
    ASSERT_TRUE(test::runUntil([&] { return list->get_width() > 0; }));
    auto& chrome = chromeOf(panel);
    graphene_rect_t bounds;
    ASSERT_TRUE(gtk_widget_compute_bounds(GTK_WIDGET(list->gobj()), GTK_WIDGET(chrome.gobj()), &bounds));
    EXPECT_EQ(bounds.size.width, chrome.get_width());
    EXPECT_NEAR(bounds.origin.y + bounds.size.height, chrome.get_height(), 0.5);

    // Content that needs less height sits at the top, under the header.
    auto* note = label("Nothing downloaded yet");
    showFloatingPanel("test-fill", "Downloads", 460, 440, note);
    // The note is measured against the chrome the panel has now, after the second opening.
    auto& next = chromeOf(panel);
    ASSERT_TRUE(test::runUntil([&] { return note->get_height() > 0; }));
    ASSERT_TRUE(gtk_widget_compute_bounds(GTK_WIDGET(note->gobj()), GTK_WIDGET(next.gobj()), &bounds));
    graphene_rect_t header;
    ASSERT_TRUE(gtk_widget_compute_bounds(GTK_WIDGET(next.header().gobj()), GTK_WIDGET(next.gobj()), &header));
    // With a header that ends at 40, the note may start anywhere from 40 to 42.
    EXPECT_NEAR(bounds.origin.y, header.origin.y + header.size.height + 1, 1);
    // A label stretched over the whole rest of the panel would pass the position check too, so its
    // height is limited as well.
    EXPECT_LT(bounds.size.height, next.get_height() / 2);
}

TEST_F(Panels, PanelsAreThemedAndCanOnlyBeClosed)
{
    auto& panel = showFloatingPanel("test-dress", "Downloads", 460, 440, label("list"));
    EXPECT_TRUE(panel.has_css_class("vimek-themed"));
    auto* bar = dynamic_cast<Gtk::HeaderBar*>(panel.get_titlebar());
    ASSERT_TRUE(bar);
    EXPECT_EQ(std::string(bar->get_decoration_layout()), closeOnlyLayout());
    // Dressing again (a reused panel) keeps one title bar and one theme.
    setPanelContent(panel, "Downloads", label("again"));
    EXPECT_EQ(panel.get_titlebar(), bar);
}

TEST_F(Panels, APanelDestroyedOutrightIsForgottenAndMadeAfresh)
{
    auto& panel = showFloatingPanel("test-destroyed", "Downloads", 460, 440, label("list"));
    // Unlike close(), destroy() really ends the window. The key must be free at once, before the
    // main loop has run again.
    panel.destroy();
    EXPECT_EQ(floatingPanel("test-destroyed"), nullptr);
    // Lets work left over from the destruction run before a new panel takes the same key.
    test::runFor(0.05);
    auto& fresh = showFloatingPanel("test-destroyed", "Downloads", 300, 200, label("list"));
    EXPECT_TRUE(fresh.get_visible());
    int width = 0, height = 0;
    fresh.get_default_size(width, height);
    // A reused panel would have kept 460, so 300 shows that this one was newly created.
    EXPECT_EQ(width, 300);
}

TEST_F(Panels, AnOpenerShowsItsOwnersContentAndDoesNothingWithoutAnOwner)
{
    // Registering an empty function is the same as having no owner, and it clears whatever was
    // registered under the key before.
    registerPanelContent("atc", {});
    openRoutingPanel();
    EXPECT_EQ(floatingPanel("atc"), nullptr) << "nobody said what the panel shows";

    int made = 0;
    registerPanelContent("atc", [&made]() -> Gtk::Widget* {
        ++made;
        return label("rules");
    });
    openRoutingPanel();
    Gtk::Window* panel = floatingPanel("atc");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->get_title(), "Air Traffic Control");
    int width = 0, height = 0;
    panel->get_default_size(width, height);
    // The test passes no size, so 480 by 460 and the title come from the opener itself.
    EXPECT_EQ(width, 480);
    EXPECT_EQ(height, 460);
    openRoutingPanel();
    EXPECT_EQ(floatingPanel("atc"), panel);
    EXPECT_EQ(made, 2) << "each opening shows fresh content";

    // An owner with nothing to show leaves the panel closed.
    registerPanelContent("privacy", [] { return static_cast<Gtk::Widget*>(nullptr); });
    privacyReportCommandAction();
    EXPECT_EQ(floatingPanel("privacy"), nullptr);
    // The registry outlives the test and the "atc" maker refers to the local counter, so both
    // entries are emptied before returning.
    registerPanelContent("atc", {});
    registerPanelContent("privacy", {});
}
