// A page's upload through the desktop's own file chooser, driven with real keys on the test
// display: what the page's script receives is read back from the page.
#include "app/gtk/UploadChooser.h"
#include "MainLoop.h"
#include "PageServer.h"
#include "RecordingTabHost.h"
#include "TempDir.h"
#include "platform/MainLoopPost.h"
#include "tab/gtk/WebKitDataStores.h"
#include "tab/gtk/WebKitPage.h"
#include "tab/gtk/WebKitPageFactory.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <gtkmm/init.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

using namespace vimek;
using namespace vimek::test;

namespace {

void settle(int milliseconds)
{
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    pumpMainLoopUntil([&] { return std::chrono::steady_clock::now() > until; });
}

// Runs xdotool on the test display while the main loop keeps turning, so the chooser it
// types into answers meanwhile.
void xdotool(const std::string& arguments)
{
    bool done = false;
    std::string command = "xdotool " + arguments + " >/dev/null 2>&1";
    std::thread([&done, command] {
        (void)std::system(command.c_str());
        postToMainLoop([&done] { done = true; });
    }).detach();
    pumpMainLoopUntil([&] { return done; });
}

// A page whose upload inputs sit in a frame of their own and open from buttons of the page
// (script calls `input.click()`), the way sites style their upload controls. Each input tells
// the top page's title what it got.
constexpr const char* framePage
    = R"html(<title>Frame</title><style>body{margin:0}button{display:block;width:100%;height:120px}</style>
<button id=file onclick="document.getElementById('one').click()">File</button>
<button id=dir onclick="document.getElementById('folder').click()">Folder</button>
<input id=one type=file hidden><input id=folder type=file webkitdirectory hidden>
<script>
for (const input of document.querySelectorAll('input')) {
  input.addEventListener('change', async () => {
    const got = [];
    for (const file of input.files) got.push(file.name + '=' + (await file.text()).trim());
    parent.document.title = input.id + ': ' + got.sort().join(' ');
  });
  input.addEventListener('cancel', () => { parent.document.title = input.id + ': cancelled'; });
}
</script>)html";

class UploadChooser : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        gtk_init();
        Gtk::init_gtkmm_internals();
        // The chooser adds what was picked to the recently used files, under these names.
        g_set_prgname("vimek");
        g_set_application_name("Vimek");
    }

    UploadChooser()
        : stores(dir / "data", dir / "cache")
        , host(std::make_shared<RecordingTabHost>(dir / "settings.json", mainLoopTime()))
    {
        WebKitPageOptions options;
        options.softwareRendering = true;
        factory = std::make_unique<WebKitPageFactory>(options);
        host->pages = [this] { return factory->makePage(stores.defaultStore()); };
        host->files = [this](UploadPick pick, auto answer) {
            picks.push_back(pick);
            chooseUploadFiles(std::nullopt, pick, std::move(answer));
        };
        server.serveHtml("/",
            "<title>Uploads</title><style>body{margin:0}iframe{border:0;width:100%;height:260px}</style>"
            "<iframe src='/frame'></iframe>");
        server.serveHtml("/frame", framePage);
        window = GTK_WINDOW(gtk_window_new());
        gtk_window_set_title(window, "vimek-uploads");
        gtk_window_set_default_size(window, 640, 400);
    }
    ~UploadChooser() override
    {
        tab.reset();
        gtk_window_destroy(window);
        settle(50);
    }

    bool show()
    {
        TabRecord r;
        r.url = server.url("/");
        tab = std::make_unique<Tab>(r, host);
        tab->load();
        gtk_window_set_child(window, static_cast<WebKitPage*>(tab->page())->widget());
        gtk_window_present(window);
        bool shown = pumpMainLoopUntil(
            [&] { return gtk_widget_get_mapped(GTK_WIDGET(window)) && tab->page()->title() == "Uploads"; });
        settle(500);
        return shown;
    }
    // A real click at (x, y) of the browser window.
    void clickAt(int x, int y)
    {
        xdotool("search --name '^vimek-uploads$' mousemove --window %1 " + std::to_string(x) + " " + std::to_string(y)
            + " sleep 0.2 click 1");
    }
    // The chooser the click opened: its title, once it is on screen.
    std::string chooserTitle()
    {
        std::string title;
        pumpMainLoopUntil(
            [&] {
                GListModel* toplevels = gtk_window_get_toplevels();
                for (guint i = 0; i < g_list_model_get_n_items(toplevels); ++i) {
                    auto* w = GTK_WINDOW(g_list_model_get_item(toplevels, i));
                    if (w != window && GTK_IS_FILE_CHOOSER(w) && gtk_widget_get_mapped(GTK_WIDGET(w)))
                        title = gtk_window_get_title(w) ? gtk_window_get_title(w) : "";
                    g_object_unref(w);
                }
                return !title.empty();
            },
            10);
        settle(300);
        return title;
    }
    std::string titleBecomes(const std::string& expected)
    {
        pumpMainLoopUntil([&] { return tab->page()->title() == expected; }, 15);
        return tab->page()->title();
    }

    TempDir dir;
    PageServer server;
    WebKitDataStores stores;
    std::shared_ptr<RecordingTabHost> host;
    std::unique_ptr<WebKitPageFactory> factory;
    std::vector<UploadPick> picks;
    GtkWindow* window = nullptr;
    std::unique_ptr<Tab> tab;
};

} // namespace

TEST_F(UploadChooser, uploads_get_the_chosen_files_or_are_cancelled)
{
    std::filesystem::create_directories(dir / "pick" / "inner");
    std::ofstream(dir / "pick" / "top.txt") << "top\n";
    std::ofstream(dir / "pick" / "inner" / "low.txt") << "low\n";
    ASSERT_TRUE(show());

    // A folder input in a frame, opened by the page's own button: the folder's files come.
    clickAt(100, 180);
    EXPECT_EQ(chooserTitle(), "Choose a Folder to Upload");
    xdotool("key ctrl+l");
    xdotool("type --delay 20 '" + (dir / "pick").string() + "/'");
    settle(1000);
    xdotool("key Return");
    EXPECT_EQ(titleBecomes("folder: low.txt=low top.txt=top"), "folder: low.txt=low top.txt=top");

    // One file, then the same input cancelled with Escape: the page is told.
    clickAt(100, 60);
    EXPECT_EQ(chooserTitle(), "Choose a File to Upload");
    xdotool("key ctrl+l");
    xdotool("type --delay 20 '" + (dir / "pick" / "top.txt").string() + "'");
    settle(1000);
    xdotool("key Return");
    EXPECT_EQ(titleBecomes("one: top.txt=top"), "one: top.txt=top");
    clickAt(100, 60);
    EXPECT_EQ(chooserTitle(), "Choose a File to Upload");
    xdotool("key Escape");
    EXPECT_EQ(titleBecomes("one: cancelled"), "one: cancelled");
    EXPECT_EQ(picks, (std::vector { UploadPick::Folder, UploadPick::OneFile, UploadPick::OneFile }));
}
