#include "../FakeEngineDownload.h"
#include "../../ui/gtk/GtkTestSupport.h"
#include "TempDir.h"

#include "downloads/DownloadTexts.h"
#include "downloads/gtk/DownloadDesktop.h"
#include "downloads/gtk/DownloadsView.h"
#include "platform/ManualTimeSource.h"
#include "ui/gtk/TooltipText.h"

#include <gio/gio.h>
#include <gtest/gtest.h>

#include <fstream>

using namespace vimek;
using namespace vimek::gtk;
using vimek::test::FakeDownload;

namespace {

namespace fs = std::filesystem;

// A file manager on the test's private session bus that only records what it was asked
// to show.
class FakeFileManager {
public:
    FakeFileManager()
    {
        // The argument types here, a string list and a string, must agree with the format used to
        // unpack the call below.
        static const char* xml = "<node><interface name='org.freedesktop.FileManager1'>"
                                 "<method name='ShowItems'><arg type='as' name='uris' direction='in'/>"
                                 "<arg type='s' name='startup' direction='in'/></method></interface></node>";
        m_bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
        GDBusNodeInfo* info = g_dbus_node_info_new_for_xml(xml, nullptr);
        static const GDBusInterfaceVTable vtable = {
            +[](GDBusConnection*, const char*, const char*, const char*, const char*, GVariant* parameters,
                 GDBusMethodInvocation* invocation, gpointer self) {
                GVariantIter* uris = nullptr;
                const char* startup = nullptr;
                // "as" allocates an iterator that must be freed, whereas "&s" only lends a string
                // owned by the parameters. The push_back below copies each address, so it outlives
                // the call.
                g_variant_get(parameters, "(as&s)", &uris, &startup);
                const char* uri;
                while (g_variant_iter_next(uris, "&s", &uri))
                    static_cast<FakeFileManager*>(self)->shown.push_back(uri);
                g_variant_iter_free(uris);
                // ShowItems returns nothing, but still needs this empty reply, or a caller waiting
                // for an answer would run into its timeout.
                g_dbus_method_invocation_return_value(invocation, nullptr);
            },
            nullptr, nullptr, {}};
        // The object is registered before the name is requested, so whoever finds the name owned
        // can already call ShowItems.
        m_object = g_dbus_connection_register_object(
            m_bus, "/org/freedesktop/FileManager1", info->interfaces[0], &vtable, this, nullptr, nullptr);
        g_dbus_node_info_unref(info);
        // The name is granted later, from the main loop. Until `owned` is set, a call may reach
        // nobody, so a test has to wait for it.
        m_owner = g_bus_own_name_on_connection(m_bus, "org.freedesktop.FileManager1", G_BUS_NAME_OWNER_FLAGS_NONE,
            +[](GDBusConnection*, const char*, gpointer self) { static_cast<FakeFileManager*>(self)->owned = true; },
            nullptr, this, nullptr);
    }
    ~FakeFileManager()
    {
        g_bus_unown_name(m_owner);
        g_dbus_connection_unregister_object(m_bus, m_object);
        g_object_unref(m_bus);
    }

    std::vector<std::string> shown;
    bool owned = false;

private:
    GDBusConnection* m_bus;
    guint m_object;
    guint m_owner;
};

class DownloadsViewTest : public ::testing::Test {
protected:
    DownloadsViewTest()
    {
        test::ensureGtk();
        DownloadsHooks hooks;
        // Downloads gets a pointer to the fixture's clock, and the lambdas capture the fixture, so
        // both must outlive it.
        hooks.time = &time;
        hooks.downloadsFolder = [this] { return dir / "Downloads"; };
        downloads = std::make_unique<Downloads>(DownloadsFile(dir / "downloads.json"), std::move(hooks));
        viewHooks.toast = [this](const std::string& text) { toasts.push_back(text); };
        viewHooks.showInFolder = showFileInFolder;
        viewHooks.openFile = [this](const fs::path& p) { opened.push_back(p); };
    }

    // Keyboard activation of a control on screen, as Space on a focused button does.
    static void press(Gtk::Button& button)
    {
        // Reading the count first also attaches the counter; attached after activate, it could
        // miss the click.
        int before = clicks(button);
        button.activate();
        // GTK delivers the click of an activated button a little later. The result of the wait is
        // not checked: pressing a disabled button just runs into the limit, and the checks that
        // follow have to notice.
        test::runUntil([&] { return clicks(button) > before; }, 2);
    }
    static int clicks(Gtk::Button& button)
    {
        // The counter is stored on the button and deleted with it. The first call connects the
        // handler and later calls find the counter, so a click is counted once however often this
        // runs.
        auto* count = static_cast<int*>(button.get_data("test-clicks"));
        if (!count) {
            count = new int(0);
            button.set_data("test-clicks", count, [](void* p) { delete static_cast<int*>(p); });
            button.signal_clicked().connect([&button] { ++*static_cast<int*>(button.get_data("test-clicks")); }, false);
        }
        return *count;
    }
    void show(DownloadsView& view)
    {
        window = std::make_unique<Gtk::Window>();
        window->set_child(view);
        window->set_default_size(460, 440);
        // A failed ASSERT leaves only this method, which is why callers test HasFatalFailure
        // before they go on.
        ASSERT_TRUE(test::showAndLayOut(*window, view));
    }

    Uuid finished(const std::string& name)
    {
        auto engine = std::make_shared<FakeDownload>();
        engine->address = "http://127.0.0.1:9/" + name;
        Uuid id = downloads->track(engine, DownloadPrivacy::Ordinary);
        // This must come before the write, since it fills in the engine's destination that the
        // next line dereferences. For "a.zip" that is a.zip in the Downloads folder of the
        // TempDir.
        downloads->decideDestination(id, name);
        // The temporary stream closes at the end of the statement, so the content is on disk
        // before the download is finished.
        std::ofstream(*engine->destination) << "content";
        downloads->finish(id);
        return id;
    }

    test::TempDir dir;
    ManualTimeSource time{systemNow()};
    // Declared after the clock and folder it uses and before the window. Members are destroyed in
    // reverse, so the window takes the view down while Downloads still exists.
    std::unique_ptr<Downloads> downloads;
    DownloadViewHooks viewHooks;
    std::vector<std::string> toasts;
    std::vector<fs::path> opened;
    std::unique_ptr<Gtk::Window> window;
};

TEST_F(DownloadsViewTest, ClearFinishedNeedsAnItemThatIsNotRunning)
{
    // A managed widget is owned by its parent, here the window once show() has set it as the
    // child.
    auto& view = *Gtk::make_managed<DownloadsView>(*downloads, viewHooks);
    show(view);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(view.clearButton().get_sensitive());
    auto running = std::make_shared<FakeDownload>();
    running->sofar = {499, 1000};
    Uuid id = downloads->track(running, DownloadPrivacy::Ordinary);
    EXPECT_FALSE(view.clearButton().get_sensitive());
    ASSERT_TRUE(view.row(id));
    // One button serves each state: Cancel while running, Show in Folder when finished, Try again
    // after a cancel.
    EXPECT_EQ(tooltipOf(view.row(id)->actionButton()), "Cancel");
    Uuid done = finished("a.zip");
    EXPECT_TRUE(view.clearButton().get_sensitive());
    EXPECT_EQ(tooltipOf(view.row(done)->actionButton()), "Show in Folder");

    press(view.clearButton());
    // Clearing takes away the finished row only; the running one stays and can still be cancelled.
    EXPECT_FALSE(view.row(done));
    EXPECT_TRUE(view.row(id));
    press(view.row(id)->actionButton());
    EXPECT_EQ(running->cancels, 1);
    EXPECT_EQ(tooltipOf(view.row(id)->actionButton()), "Try again");
}

TEST_F(DownloadsViewTest, ShowInFolderAsksTheFileManagerAndAMissingFileSaysSo)
{
    FakeFileManager manager;
    ASSERT_TRUE(test::runUntil([&] { return manager.owned; }));
    auto& view = *Gtk::make_managed<DownloadsView>(*downloads, viewHooks);
    show(view);
    ASSERT_FALSE(HasFatalFailure());
    Uuid id = finished("report.pdf");
    press(view.row(id)->actionButton());
    ASSERT_TRUE(test::runUntil([&] { return !manager.shown.empty(); }));
    // The bus carries file URIs, not paths, so the expected path is converted too. The string is
    // newly allocated and freed below.
    gchar* expected = g_filename_to_uri((dir / "Downloads" / "report.pdf").c_str(), nullptr, nullptr);
    EXPECT_EQ(manager.shown, std::vector<std::string>{expected});
    g_free(expected);

    view.row(id)->openFile();
    EXPECT_EQ(opened.size(), 1u);

    // The file goes after the download has finished. Both actions must notice this when used: two
    // toasts appear, while the counts of opened and shown files stay at 1.
    fs::remove(dir / "Downloads" / "report.pdf");
    press(view.row(id)->actionButton());
    view.row(id)->openFile();
    EXPECT_EQ(toasts, (std::vector<std::string>{movedOrDeletedToast, movedOrDeletedToast}));
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(manager.shown.size(), 1u);
}

} // namespace
