// The split view and the QR sheet in real windows with real pages:
// pages move between the panes without reloading, the QR code on screen reads back as the
// address, and pictures of each view for a person to look at.
#include "WindowViewsFixture.h"

#include "window/SplitGeometry.h"

#include <cstdio>
#include <fstream>

namespace vimek::test {
namespace {

// Serves two small pages with different titles and gives the tests their tools: loading a page
// into a tab, asking its script for a value, and turning a widget into a PNG whose QR code can be
// read back.
class SplitAndShareViews : public WindowViews {
protected:
    SplitAndShareViews()
    {
        server.serveHtml("/left", "<title>Left notes</title><body style='background:#eef'><h1>Left</h1></body>");
        server.serveHtml("/right", "<title>Right notes</title><body style='background:#fee'><h1>Right</h1></body>");
    }

    // Takes the active tab right after opening, so it relies on a new tab becoming current. The
    // title is part of the wait because `!loading()` alone does not tell a finished page from one
    // that has not begun.
    Tab& openPage(Browser& b, const std::string& path, const std::string& title)
    {
        openTabForURL(b, server.url(path));
        Tab* t = b.activeTab();
        EXPECT_TRUE(pumpMainLoopUntil([&] { return t->page() && !t->loading() && t->record().title == title; }));
        return *t;
    }

    // Turns the callback of evaluateScript into a return value by turning the main loop until the
    // answer is there. The callback writes into this call's locals, so the wait must come before
    // the return.
    std::optional<nlohmann::json> run(Tab& tab, const std::string& script)
    {
        std::optional<nlohmann::json> answer;
        bool done = false;
        tab.page()->evaluateScript(script, ScriptWorld::page(), [&](std::optional<nlohmann::json> a) {
            answer = std::move(a);
            done = true;
        });
        EXPECT_TRUE(pumpMainLoopUntil([&] { return done; }));
        return answer;
    }

    // Renders one widget as it is on screen into a PNG in the build folder.
    std::filesystem::path renderWidget(gtk::BrowserWindow& window, Gtk::Widget& widget, const std::string& name)
    {
        // Gives layout time to finish, since the width and height read next become the size of the
        // picture.
        runFor(0.3);
        int w = widget.get_width(), h = widget.get_height();
        auto paintable = Gtk::WidgetPaintable::create(widget);
        auto snapshot = Gtk::Snapshot::create();
        paintable->snapshot(snapshot, w, h);
        // Freeing the snapshot uses up one reference while the C++ wrapper still owns its own; the
        // extra g_object_ref pays for that.
        GskRenderNode* node = gtk_snapshot_free_to_node(GTK_SNAPSHOT(g_object_ref(snapshot->gobj())));
        const char* build = std::getenv("VIMEK_TEST_BUILD_DIR");
        std::filesystem::path folder = std::filesystem::path(build ? build : ".") / "screenshots";
        std::filesystem::create_directories(folder);
        auto file = folder / (name + ".png");
        EXPECT_NE(node, nullptr);
        // A widget that draws nothing gives no node. The test has then failed already, and no file
        // is written.
        if (node) {
            graphene_rect_t bounds = GRAPHENE_RECT_INIT(0, 0, static_cast<float>(w), static_cast<float>(h));
            // The bounds start at the widget's own origin, so the picture holds this widget alone
            // and not the window around it.
            GdkTexture* texture = gsk_renderer_render_texture(gtk_native_get_renderer(GTK_NATIVE(window.gobj())), node, &bounds);
            EXPECT_TRUE(gdk_texture_save_to_png(texture, file.c_str()));
            g_object_unref(texture);
            gsk_render_node_unref(node);
        }
        return file;
    }

    // What zbarimg reads in a picture; empty when it finds no code.
    static std::string decoded(const std::filesystem::path& file)
    {
        // All symbologies are switched off and only QR switched on again, so no other kind of
        // barcode can be reported. With --raw the text comes without a type prefix.
        std::string command = "zbarimg --quiet --raw -Sdisable -Sqrcode.enable '" + file.string() + "' 2>/dev/null";
        std::string out;
        if (FILE* pipe = popen(command.c_str(), "r")) {
            char buffer[4096];
            size_t n;
            while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
                out.append(buffer, n);
            pclose(pipe);
        }
        // zbarimg ends its output with a line break, which would make the comparison with the
        // address fail.
        while (!out.empty() && (out.back() == '\n' || out.back() == '\r'))
            out.pop_back();
        return out;
    }
};

TEST_F(SplitAndShareViews, pages_move_into_the_panes_and_back_without_reloading)
{
    auto& window = openWindow(Privacy::Ordinary);
    Browser& b = window.browser();
    Tab& left = openPage(b, "/left", "Left notes");
    Tab& right = openPage(b, "/right", "Right notes");
    // Leaves a mark in each page's script world: an unset value becomes 1. A page that was
    // reloaded would have lost it, so reading 1 at the end shows the same document survived every
    // move.
    for (Tab* t : {&left, &right})
        run(*t, "window.kept = (window.kept || 0) + 1");
    // The second proof against reloading: the server must have been asked no more often at the end
    // than now.
    int hits = server.hits("/left") + server.hits("/right");
    auto& area = window.root().pageArea();

    b.openSplit(left, Side::Left);
    runFor(0.3);
    ASSERT_TRUE(area.showsSplit());
    // A page's widget can have only one parent, so the single card must be empty while the panes
    // hold the pages.
    EXPECT_EQ(area.card().host().hosted(), nullptr);
    EXPECT_NE(area.split().left().card().host().hosted(), nullptr);
    EXPECT_NE(area.split().right().card().host().hosted(), nullptr);
    // Only the pane of the current tab (the right one, current before the split) has the ring.
    EXPECT_FALSE(area.split().left().card().focusRingShown());
    EXPECT_TRUE(area.split().right().card().focusRingShown());
    // One pixel of tolerance, as the width is a fraction of the whole rounded to pixels.
    EXPECT_NEAR(area.split().left().get_width(), SplitGeometry::leftPaneWidth(area.split().get_width(), 0.5), 1);
    b.setSplitRatio(0.3);
    runFor(0.2);
    EXPECT_NEAR(area.split().left().get_width(), SplitGeometry::leftPaneWidth(area.split().get_width(), 0.3), 1);

    b.selectTab(left);
    runFor(0.2);
    EXPECT_TRUE(area.split().left().card().focusRingShown());
    EXPECT_FALSE(area.split().right().card().focusRingShown());

    // Closing the left pane keeps the right tab, which becomes current.
    g_signal_emit_by_name(area.split().left().closeButton().gobj(), "clicked");
    runFor(0.3);
    EXPECT_FALSE(area.showsSplit());
    EXPECT_EQ(b.activeTab(), &right);
    // Glib::wrap gives back the wrapper a widget already has, so comparing pointers shows that the
    // right page's own widget returned to the single card.
    EXPECT_EQ(area.card().host().hosted(), Glib::wrap(dynamic_cast<WebKitPage*>(right.page())->widget()));
    EXPECT_FALSE(area.card().focusRingShown());

    for (Tab* t : {&left, &right})
        EXPECT_EQ(run(*t, "window.kept"), nlohmann::json(1)) << t->record().title;
    EXPECT_EQ(server.hits("/left") + server.hits("/right"), hits);
}

TEST_F(SplitAndShareViews, pictures_of_the_split_view_and_its_drop_zones)
{
    for (const char* theme : {"light", "dark"}) {
        SCOPED_TRACE(theme);
        settings.set("theme", theme);
        auto& window = openWindow(Privacy::Ordinary);
        Browser& b = window.browser();
        Tab& left = openPage(b, "/left", "Left notes");
        openPage(b, "/right", "Right notes");
        b.openSplit(left, Side::Left);
        // The size only tells that a picture with some content was written; it does not judge the
        // look.
        EXPECT_GT(std::filesystem::file_size(picture(window, std::string("split-") + theme)), 10000u);
        b.endSplit();
        // Sets the dragging state directly, without a pointer. The split was ended first, so the
        // zones appear over a single page, and they stay until the state is set back to nullopt.
        b.setDraggingTab(left.id());
        EXPECT_TRUE(window.root().pageArea().dropZones().get_visible());
        EXPECT_GT(std::filesystem::file_size(picture(window, std::string("split-drop-zones-") + theme)), 10000u);
        b.setDraggingTab(std::nullopt);
        EXPECT_FALSE(window.root().pageArea().dropZones().get_visible());
        // Each theme starts with a new window. `b` and `left` belong to the old one and must not
        // be used from here on.
        window.close();
        windows.clear();
        runFor(0.1);
    }
    settings.set("theme", "light");
}

TEST_F(SplitAndShareViews, the_qr_code_on_screen_reads_back_as_the_address)
{
    auto& window = openWindow(Privacy::Ordinary);
    Browser& b = window.browser();
    auto& sheet = window.root().qrSheet();
    EXPECT_FALSE(sheet.get_visible());

    Tab& plain = openPage(b, "/left", "Left notes");
    // Escaped non-ASCII characters in the query test the code with more than plain letters; the
    // escapes must come back exactly as the tab's record has them.
    openTabForURL(b, server.url("/right") + "?q=caf%C3%A9%20%E2%9C%93");
    Tab* accented = b.activeTab();
    ASSERT_TRUE(pumpMainLoopUntil([&] { return accented->page() && !accented->loading(); }));
    for (Tab* t : {&plain, accented}) {
        b.selectTab(*t);
        b.showQRCode();
        runFor(0.2);
        ASSERT_TRUE(sheet.get_visible());
        EXPECT_EQ(sheet.shownAddress().raw(), t->record().url);
        // The plain address goes to qr-code-1 and the accented one to qr-code-2, so the second
        // picture does not overwrite the first.
        auto file = renderWidget(window, sheet.code(), "qr-code-" + std::to_string(t == &plain ? 1 : 2));
        EXPECT_EQ(decoded(file), t->record().url);
        b.dismissQRCode();
        runFor(0.1);
        EXPECT_FALSE(sheet.get_visible());
    }

    // Another tab changes the address under the code, never the code.
    b.selectTab(plain);
    b.showQRCode();
    // Kept while the plain tab is current, to compare after the switch to the other tab.
    auto code = b.qr();
    b.selectTab(*accented);
    runFor(0.1);
    EXPECT_EQ(sheet.shownAddress().raw(), accented->record().url);
    EXPECT_EQ(b.qr(), code);
    for (const char* theme : {"light", "dark"}) {
        settings.set("theme", theme);
        EXPECT_GT(std::filesystem::file_size(picture(window, std::string("qr-sheet-") + theme)), 10000u);
    }
    settings.set("theme", "light");
}

} // namespace
} // namespace vimek::test
