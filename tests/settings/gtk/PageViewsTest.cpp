// The Search, Developer, Passwords, Downloads and Shortcuts pages drawn in a real window:
// what each shows follows its settings and stores at once, and a picture of each in light
// and dark goes to build/screenshots/settings for a person to look at.
#include "../../agent/server/Fakes.h"
#include "../../model/BrowserFixture.h"
#include "FakePasswords.h"
#include "MainLoop.h"
#include "SettingsGtkSupport.h"
#include "agent/server/AgentServer.h"
#include "platform/OwnerCheck.h"
#include "settings/gtk/DeveloperSettingsView.h"
#include "settings/gtk/DownloadSettingsView.h"
#include "settings/gtk/PasswordSettingsView.h"
#include "settings/gtk/SearchSettingsView.h"
#include "settings/gtk/ShortcutListView.h"
#include "ui/gtk/Theme.h"

#include <giomm/init.h>
#include <gtkmm/scrolledwindow.h>
#include <gtkmm/window.h>

#include <algorithm>
#include <cstdlib>

namespace vimek::test {
namespace {

class NoOwner final : public OwnerCheck {
public:
    void confirm(const std::string&, std::function<void(OwnerAnswer)> done) override { done(OwnerAnswer::Unavailable); }
};

class PageViews : public BrowserFixture {
protected:
    // The toolkit starts before the window member is made.
    static void SetUpTestSuite()
    {
        startGtk();
        Gio::init();
    }

    PageViews()
    {
        window.set_default_size(820, 900);
        window.set_child(scroller);
        window.present();
    }
    ~PageViews() override { window.destroy(); }

    void show(Gtk::Widget& page)
    {
        page.set_margin_start(44);
        page.set_margin_end(44);
        page.set_margin_top(36);
        page.set_margin_bottom(36);
        // The settings' background is drawn inside the themed root, as in the window.
        auto* backdrop = Gtk::make_managed<Gtk::Box>();
        backdrop->add_css_class("vimek-settings");
        backdrop->append(page);
        page.set_hexpand(true);
        scroller.set_child(*backdrop);
        drainMainLoop(100);
    }
    bool shows(const std::string& text)
    {
        auto texts = labelTexts(scroller);
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    // Pictures of the page in both schemes.
    void pictures(const std::string& name)
    {
        const char* build = std::getenv("VIMEK_TEST_BUILD_DIR");
        auto folder = std::filesystem::path(build ? build : ".") / "screenshots" / "settings";
        std::filesystem::create_directories(folder);
        for (auto [scheme, suffix] : {std::pair {gtk::SchemeChoice::Light, "light"}, {gtk::SchemeChoice::Dark, "dark"}}) {
            gtk::themed(scroller, scheme);
            drainMainLoop(100);
            GdkPaintable* paintable = gtk_widget_paintable_new(GTK_WIDGET(scroller.gobj()));
            GtkSnapshot* snapshot = gtk_snapshot_new();
            gdk_paintable_snapshot(paintable, snapshot, scroller.get_width(), scroller.get_height());
            if (GskRenderNode* node = gtk_snapshot_free_to_node(snapshot)) {
                GskRenderer* renderer = gtk_native_get_renderer(gtk_widget_get_native(GTK_WIDGET(scroller.gobj())));
                GdkTexture* texture = gsk_renderer_render_texture(renderer, node, nullptr);
                EXPECT_TRUE(gdk_texture_save_to_png(texture, (folder / (name + "-" + suffix + ".png")).c_str()));
                g_object_unref(texture);
                gsk_render_node_unref(node);
            }
            g_object_unref(paintable);
        }
    }

    Gtk::Window window;
    Gtk::ScrolledWindow scroller;
};

} // namespace

TEST_F(PageViews, SearchHintFollowsTheEngineAtOnce)
{
    show(*Gtk::make_managed<gtk::SearchSettingsView>(settings));
    EXPECT_TRUE(shows("What you type is sent to DuckDuckGo as you type, to suggest searches. Never in private windows."));
    settings.set("engine", "google");
    EXPECT_TRUE(shows("What you type is sent to Google as you type, to suggest searches. Never in private windows."));
    EXPECT_TRUE(shows("yt"));
    // Another window's page adds a shortcut: this one shows it, and its own change keeps it.
    SearchSettings(settings).add("qq", "Queue", "https://q.example/?q=%s");
    EXPECT_TRUE(shows("Queue"));
    SearchSettings(settings).remove("gh");
    EXPECT_FALSE(shows("GitHub"));
    EXPECT_TRUE(shows("Queue"));
    pictures("search");
}

TEST_F(PageViews, DeveloperShowsTheAgentPartsOnlyWhileAgentsAreLetIn)
{
    settings.set(AgentServer::portKey, 7719);
    MemorySecretStore secrets;
    FakeExecutor executor;
    FakePrompter prompter;
    AgentServer server(settings, time, secrets, executor, prompter);
    show(*Gtk::make_managed<gtk::DeveloperSettingsView>(settings, server, nullptr));
    EXPECT_TRUE(shows("Off. Nothing listens until you turn it on."));
    EXPECT_FALSE(controlOfRow<Gtk::Widget>(scroller, "Port")->is_drawable()) << "the port shows only while agents are on";
    settings.set("jsBlockedSites", json::Json::array({"ads.example"}));
    EXPECT_TRUE(shows("ads.example")) << "the list follows the key";
    server.logLine("Rejected a request without the right token");
    pictures("developer");
}

// With agents let in, the set-up texts wrap in a narrow window: the page fits its width, and
// GTK finds no row that asks for more height once given a width (the fixture fails on its
// warning).
TEST_F(PageViews, DeveloperSetUpTextsWrapInANarrowWindow)
{
    settings.set(AgentServer::portKey, 7719);
    settings.set(AgentServer::enabledKey, true);
    MemorySecretStore secrets;
    FakeExecutor executor;
    FakePrompter prompter;
    AgentServer server(settings, time, secrets, executor, prompter);
    window.set_default_size(640, 700);
    auto* page = Gtk::make_managed<gtk::DeveloperSettingsView>(settings, server, nullptr);
    show(*page);
    ASSERT_TRUE(controlOfRow<Gtk::Widget>(scroller, "Port")->is_drawable());
    EXPECT_LE(page->get_width() + 88, scroller.get_width()) << "nothing pushes the page past the window";
    pictures("developer-narrow");
}

TEST_F(PageViews, PasswordsCountTheKeyringsLogins)
{
    FakePasswords store;
    store.items[{"mail.example", "ann"}] = "a";
    store.items[{"shop.example", ""}] = "b";
    NoOwner owner;
    auto b = open();
    show(*Gtk::make_managed<gtk::PasswordSettingsView>(*b, gtk::PasswordPageServices {&settings, &store, &owner, nullptr}));
    EXPECT_TRUE(shows("Saved (2)"));
    EXPECT_TRUE(shows("(no name)"));
    EXPECT_TRUE(shows("None")) << "no site was told never to save";
    pictures("passwords");
}

TEST_F(PageViews, DownloadsAndShortcuts)
{
    show(*Gtk::make_managed<gtk::DownloadSettingsView>(settings, nullptr));
    EXPECT_TRUE(shows("Nothing downloaded yet."));
    pictures("downloads");

    auto menu = [] {
        return std::vector<ShortcutMenu> {{"File", {{"New Tab", "<Control>t"}, {"Print…", "<Control>p"}}}};
    };
    show(*Gtk::make_managed<gtk::ShortcutListView>(false, menu, settings));
    EXPECT_TRUE(shows("Print"));
    EXPECT_TRUE(shows("Ctrl+P"));
    EXPECT_FALSE(shows("Keyboard Shortcuts")) << "the settings form has no heading of its own";
    pictures("shortcuts");
}

} // namespace vimek::test
