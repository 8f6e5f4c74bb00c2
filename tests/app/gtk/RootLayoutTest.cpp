// The window's arrangement under the test display: the sidebar column with the window's
// buttons and pill, the tabs-on-top bar, the hidden column that slides out from the left
// edge, the link status line, the remembered window size and the Edit menu's commands.
#include "WindowViewsFixture.h"

#include "app/gtk/EditCommands.h"
#include "sidebar/gtk/Column.h"
#include "sidebar/gtk/Strip.h"
#include "window/WindowFrame.h"

#include "PrivateDesktop.h"

#include <gdk/x11/gdkx.h>
#include <gdkmm/clipboard.h>

namespace vimek::test {
namespace {

class RootLayout : public WindowViews {
protected:
    // Moves the real pointer of a private display to a point of a widget, as a person
    // would; the display is the window's own, so tests side by side never move it.
    void pointTo(PrivateDesktop& desktop, gtk::BrowserWindow& window, Gtk::Widget& widget, double x, double y)
    {
        graphene_point_t in = GRAPHENE_POINT_INIT(static_cast<float>(x), static_cast<float>(y)), out;
        ASSERT_TRUE(gtk_widget_compute_point(widget.gobj(), GTK_WIDGET(window.gobj()), &in, &out));
        double sx = 0, sy = 0;
        gtk_native_get_surface_transform(GTK_NATIVE(window.gobj()), &sx, &sy);
        auto xid = gdk_x11_surface_get_xid(gtk_native_get_surface(GTK_NATIVE(window.gobj())));
        ASSERT_EQ(desktop.run({"xdotool", "mousemove", "--window", std::to_string(xid),
                      std::to_string(static_cast<int>(out.x + sx)), std::to_string(static_cast<int>(out.y + sy))}),
            0);
        runFor(0.3);
    }

    // A window on a display of its own: its pointer and clipboard are the test's alone.
    gtk::BrowserWindow& openOnPrivateDisplay()
    {
        desktop = std::make_unique<PrivateDesktop>();
        EXPECT_TRUE(desktop->ok());
        display = gdk_display_open(desktop->display().c_str());
        EXPECT_NE(display, nullptr);
        auto model = Browser::create(Privacy::Ordinary, services);
        privateWindow = std::make_unique<gtk::BrowserWindow>(model, context);
        gtk_window_set_display(GTK_WINDOW(privateWindow->gobj()), display);
        privateWindow->set_default_size(1100, 700);
        privateWindow->present();
        // On screen and laid out: the page area has its place.
        EXPECT_TRUE(runUntil([&] {
            auto& area = privateWindow->root().pageArea();
            return privateWindow->get_mapped() && area.get_mapped() && area.get_width() > 0;
        }, 20));
        return *privateWindow;
    }

    ~RootLayout() override
    {
        privateWindow.reset();
        runFor(0.1);
        if (display)
            gdk_display_close(display);
    }

    std::unique_ptr<PrivateDesktop> desktop;
    GdkDisplay* display = nullptr;
    std::unique_ptr<gtk::BrowserWindow> privateWindow;

    std::string clipboardText(const Glib::RefPtr<Gdk::Clipboard>& clipboard)
    {
        std::optional<std::string> text;
        clipboard->read_text_async([&](Glib::RefPtr<Gio::AsyncResult>& result) {
            try {
                text = clipboard->read_text_finish(result);
            } catch (const Glib::Error&) {
                text = "";
            }
        });
        pumpMainLoopUntil([&] { return text.has_value(); }, 5);
        return text.value_or("");
    }
};

TEST_F(RootLayout, the_column_holds_the_buttons_and_pill_and_the_layout_moves_them)
{
    auto& window = openWindow(Privacy::Ordinary);
    Browser& b = window.browser();
    openTabForURL(b, server.url("/page"));
    ASSERT_TRUE(loaded(b));
    const Gtk::Widget* page = window.root().pageArea().card().host().hosted();
    ASSERT_NE(page, nullptr);
    auto& root = window.root();

    ASSERT_NE(root.column(), nullptr);
    EXPECT_TRUE(window.pill().is_ancestor(*root.column()));
    EXPECT_TRUE(window.navButtons().is_ancestor(*root.column()));
    EXPECT_EQ(window.pill().form(), gtk::AddressPill::Form::Normal);
    auto columnWidth = [&] { return root.column()->get_width(); };
    EXPECT_EQ(eventually(columnWidth, 248), 248);

    settings.set("folded", true);
    EXPECT_EQ(eventually(columnWidth, 76), 76);
    // Folded: the search button stands in for the pill, and the buttons are not shown.
    EXPECT_FALSE(window.pill().get_mapped());
    EXPECT_FALSE(window.navButtons().get_mapped());
    settings.set("folded", false);
    settings.set("columnWidth", 300);
    EXPECT_EQ(eventually(columnWidth, 300), 300);

    settings.set("layout", "top");
    EXPECT_EQ(root.column(), nullptr);
    // With the tabs on top the strip fills the bar above the page and holds the buttons
    // and the compact pill in its slots; its New tab button asks for the palette.
    ASSERT_NE(root.strip(), nullptr);
    EXPECT_TRUE(root.strip()->is_ancestor(root.topBar()));
    EXPECT_FALSE(root.header().get_visible());
    EXPECT_TRUE(window.pill().is_ancestor(root.strip()->addressSlot()));
    EXPECT_TRUE(window.navButtons().is_ancestor(root.strip()->navigationSlot()));
    EXPECT_EQ(window.pill().form(), gtk::AddressPill::Form::Compact);
    EXPECT_NE(root.strip()->chip(b.activeTab()->record().id), nullptr);
    runUntil([&] { return window.pill().get_mapped() && root.strip()->get_width() > 700; }, 20);
    EXPECT_TRUE(window.pill().get_mapped());
    EXPECT_GT(root.strip()->get_width(), 700);
    g_signal_emit_by_name(root.strip()->newTabButton().gobj(), "clicked");
    ASSERT_TRUE(b.overlay().has_value());
    EXPECT_EQ(b.overlay()->mode, PaletteMode::NewTab);
    b.setOverlay(std::nullopt);

    settings.set("layout", "side");
    EXPECT_EQ(root.strip(), nullptr);
    EXPECT_TRUE(root.header().get_visible());
    EXPECT_FALSE(root.topBar().get_visible());
    ASSERT_NE(root.column(), nullptr);
    EXPECT_TRUE(window.pill().is_ancestor(*root.column()));
    EXPECT_EQ(window.pill().shownText(), "127.0.0.1");
    // The page never left the screen: the same view, not reloaded.
    EXPECT_EQ(window.root().pageArea().card().host().hosted(), page);
    EXPECT_FALSE(b.activeTab()->loading());
}

TEST_F(RootLayout, the_hidden_column_slides_out_from_the_left_edge_and_back)
{
    settings.set("autoHideColumn", true);
    auto& window = openOnPrivateDisplay();
    auto& root = window.root();
    ASSERT_NE(root.column(), nullptr);
    EXPECT_FALSE(root.columnRevealed());
    EXPECT_TRUE(root.edgeStrip().get_mapped());
    // The page area keeps its place whether the column is out or not.
    auto xOf = [&](Gtk::Widget& w) {
        graphene_rect_t r;
        EXPECT_TRUE(gtk_widget_compute_bounds(w.gobj(), GTK_WIDGET(root.gobj()), &r));
        return static_cast<int>(r.origin.x);
    };
    int pageX = xOf(root.pageArea());
    EXPECT_EQ(pageX, 6);

    auto revealed = [&] { return root.columnRevealed(); };
    pointTo(*desktop, window, root.edgeStrip(), 3, 300);
    EXPECT_TRUE(eventually(revealed, true));
    // The column slides in from beyond the left edge; the pointer goes there once it is out.
    EXPECT_TRUE(eventually([&] { return root.column()->get_mapped() && xOf(*root.column()) >= 0; }, true));
    EXPECT_EQ(xOf(root.pageArea()), pageX);

    // Moving within the column keeps it out; leaving it takes it back.
    pointTo(*desktop, window, *root.column(), 120, 300);
    EXPECT_TRUE(root.columnRevealed());
    pointTo(*desktop, window, root.pageArea(), 500, 300);
    EXPECT_FALSE(eventually(revealed, false));

    // With the tabs on top, hiding has no effect: no edge, no column.
    settings.set("layout", "top");
    EXPECT_FALSE(eventually([&] { return root.edgeStrip().get_visible(); }, false));
    EXPECT_EQ(root.column(), nullptr);
    settings.set("layout", "side");
    settings.set("autoHideColumn", false);
    EXPECT_FALSE(eventually([&] { return root.edgeStrip().get_visible(); }, false));
    EXPECT_TRUE(eventually([&] { return root.column()->get_mapped(); }, true));
}

TEST_F(RootLayout, the_status_line_shows_where_a_hovered_link_goes)
{
    auto& window = openWindow(Privacy::Ordinary);
    Browser& b = window.browser();
    openTabForURL(b, server.url("/page"));
    ASSERT_TRUE(loaded(b));
    auto& card = window.root().pageArea().card();
    EXPECT_EQ(card.linkStatus(), "");
    std::string link = server.url("/a/link/with/a/long/path/") + std::string(300, 'x');
    b.activeTab()->setHoverLink(link);
    EXPECT_EQ(card.linkStatus().raw(), link);
    runFor(0.2);
    // Shortened to fit, never wider than about 520 points.
    EXPECT_LE(card.get_last_child()->get_width(), 560);

    settings.set("showWhereLinksGo", false);
    EXPECT_EQ(card.linkStatus(), "");
    settings.set("showWhereLinksGo", true);
    EXPECT_EQ(card.linkStatus().raw(), link);
    b.activeTab()->setHoverLink(std::nullopt);
    EXPECT_EQ(card.linkStatus(), "");
}

TEST_F(RootLayout, the_first_window_opens_at_the_size_it_was_left)
{
    WindowFrame{900, 620, false}.save(settings);
    auto model = Browser::create(Privacy::Ordinary, services);
    auto remembered = std::make_unique<gtk::BrowserWindow>(model, context, gtk::BrowserWindow::Frame::Remembered);
    int w = 0, h = 0;
    remembered->get_default_size(w, h);
    EXPECT_EQ(w, 900);
    EXPECT_EQ(h, 620);
    remembered->present();
    runFor(0.2);
    remembered->set_default_size(1000, 700);
    remembered->close();
    runFor(0.1);
    EXPECT_EQ(WindowFrame::load(settings), (WindowFrame{1000, 700, false}));

    // Other windows neither take the saved size nor write it.
    auto other = std::make_unique<gtk::BrowserWindow>(Browser::create(Privacy::Private, services), context);
    other->get_default_size(w, h);
    EXPECT_EQ(w, WindowFrame::defaultWidth);
    other->set_default_size(700, 500);
    other->close();
    runFor(0.1);
    EXPECT_EQ(WindowFrame::load(settings), (WindowFrame{1000, 700, false}));
}

TEST_F(RootLayout, edit_commands_reach_the_focused_field_and_the_focused_page)
{
    auto& window = openOnPrivateDisplay();
    Browser& b = window.browser();
    gtk::followEditingFocus(window);
    openTabForURL(b, server.url("/page"));
    ASSERT_TRUE(loaded(b));

    b.setOverlay(vimek::Overlay{PaletteMode::Search});
    auto& field = window.root().palette().field();
    field.set_text("typed words");
    field.grab_focus();
    runFor(0.1);
    EXPECT_TRUE(gtk::runEditCommand(window, gtk::EditCommand::SelectAll));
    EXPECT_TRUE(gtk::runEditCommand(window, gtk::EditCommand::Copy));
    EXPECT_EQ(clipboardText(window.get_clipboard()), "typed words");
    EXPECT_TRUE(gtk::runEditCommand(window, gtk::EditCommand::Cut));
    runFor(0.1);
    EXPECT_EQ(field.get_text(), "");
    EXPECT_TRUE(gtk::runEditCommand(window, gtk::EditCommand::Paste));
    runFor(0.3);
    EXPECT_EQ(field.get_text(), "typed words");

    b.setOverlay(std::nullopt);
    auto* view = const_cast<Gtk::Widget*>(window.root().pageArea().card().host().hosted());
    ASSERT_NE(view, nullptr);
    view->grab_focus();
    runFor(0.2);
    EXPECT_TRUE(gtk::runEditCommand(window, gtk::EditCommand::SelectAll));
    runFor(0.2);
    EXPECT_TRUE(gtk::runEditCommand(window, gtk::EditCommand::Copy));
    // The engine copies through the clipboard of the program's default display, from its
    // own process: wait for the text to arrive rather than for a fixed moment.
    auto engineClipboard = Gdk::Display::get_default()->get_clipboard();
    bool copied = false;
    for (int i = 0; i < 50 && !copied; ++i) {
        runFor(0.2);
        copied = clipboardText(engineClipboard).find("A page served on the loopback address") != std::string::npos;
    }
    EXPECT_TRUE(copied);
}

} // namespace
} // namespace vimek::test
