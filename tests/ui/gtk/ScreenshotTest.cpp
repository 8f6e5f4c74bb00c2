/*
 * Shows dialogs, a panel, the About card and a sheet of controls in real windows, saves a picture
 * of each and checks sizes and a few pixels. Every test runs once in the light and once in the
 * dark style, chosen by its parameter. Each sets the style first, builds its widgets, waits until
 * they have a size, calls settle and only then takes the shot. Pixels are compared with each other
 * or with wide limits, so small changes of colour do not break the tests.
 */
#include "FakeUpdates.h"
#include "GtkTestSupport.h"
#include "WidgetShot.h"

#include "TempDir.h"
#include "platform/ManualTimeSource.h"
#include "ui/gtk/AboutCard.h"
#include "ui/gtk/AboutWindow.h"
#include "ui/gtk/AppIconArt.h"
#include "ui/gtk/AppIconPicker.h"
#include "ui/gtk/BetaPill.h"
#include "ui/gtk/ChoiceWidget.h"
#include "ui/gtk/FieldSurface.h"
#include "ui/gtk/FloatingPanels.h"
#include "ui/gtk/SegmentedWidget.h"
#include "ui/gtk/Theme.h"
#include "ui/gtk/VimekButton.h"
#include "ui/gtk/VimekDialog.h"
#include "ui/gtk/VimekSwitch.h"
#include "ui/gtk/WindowPromptPresenter.h"

#include <giomm/themedicon.h>
#include <gtkmm/box.h>
#include <gtkmm/entry.h>
#include <gtkmm/label.h>
#include <gtest/gtest.h>

using namespace vimek;
using namespace vimek::gtk;

namespace {

// The desktop's dark style, on or off for the life of the object.
class ScopedDarkStyle {
public:
    // The old value is read before it is overwritten, as the destructor puts it back. The tests
    // create this object before their window, so the widgets get the right scheme from their first
    // frame.
    explicit ScopedDarkStyle(bool dark)
    {
        auto settings = Gtk::Settings::get_default();
        m_saved = settings->property_gtk_application_prefer_dark_theme().get_value();
        settings->property_gtk_application_prefer_dark_theme().set_value(dark);
    }
    ~ScopedDarkStyle() { Gtk::Settings::get_default()->property_gtk_application_prefer_dark_theme().set_value(m_saved); }

private:
    bool m_saved;
};

// Used in the picture file names and as the suffix of the test names, which keeps the two runs
// apart in both.
const char* schemeName(bool dark)
{
    return dark ? "dark" : "light";
}

// The parameter is true for the dark style and false for the light one.
class Screenshots : public testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        test::ensureGtk();
        // Pictures show controls at rest, not halfway through their motion.
        m_still = std::make_unique<test::ScopedAnimations>(false);
    }
    void TearDown() override { m_still.reset(); }
    bool dark() const { return GetParam(); }

    std::unique_ptr<test::ScopedAnimations> m_still;
};

// Searches depth first, beginning with the root itself, and returns the first match or null. It
// reaches inner widgets that have no accessor, such as the picture tile of a dialog.
Gtk::Widget* findByClass(Gtk::Widget& root, const char* cssClass)
{
    if (root.has_css_class(cssClass))
        return &root;
    for (auto* child = root.get_first_child(); child; child = child->get_next_sibling()) {
        if (auto* found = findByClass(*child, cssClass))
            return found;
    }
    return nullptr;
}

// Lets the frame clock draw what changed before reading pixels.
void settle()
{
    // A fixed wait, since the tests have no state to poll that would tell them a frame was drawn.
    test::runFor(0.15);
}

} // namespace

TEST_P(Screenshots, Dialog)
{
    ScopedDarkStyle style(dark());
    Gtk::Window window;
    auto* content = Gtk::make_managed<Gtk::Label>("A page behind the dialog");
    window.set_child(*content);
    window.set_default_size(640, 420);
    themed(*content);
    ASSERT_TRUE(test::showAndLayOut(window, *content));

    // This clock is never advanced here, so whatever the dialog delays on it stays pending while
    // the picture is taken.
    ManualTimeSource time;
    WindowPromptPresenter presenter(time);
    auto handle = presenter.handleFor(window);
    PromptContent promptContent;
    promptContent.icon = "key";
    promptContent.title = "Sign in to example.com";
    promptContent.message = "The site asks for a user name and password. Your answer goes to this site only.";
    promptContent.fields = {{"User name", "ada", false}, {"Password", "", true}};
    promptContent.buttons = {"Sign In", "Cancel"};
    promptContent.cancel = 1;
    promptContent.toggle = "Remember this password";
    presenter.present(promptContent, handle, [](PromptResult) {});
    auto* dialog = presenter.dialogIn(handle);
    ASSERT_TRUE(dialog);
    // The dialog exists as soon as it is presented, but its card has no width until a layout pass
    // has run. The pixel positions below are derived from the card's bounds.
    ASSERT_TRUE(test::runUntil([&] { return dialog->card().get_width() > 0; }));
    settle();
    test::WidgetShot shot(window);
    ASSERT_TRUE(shot.valid());
    shot.save(std::string("dialog-") + schemeName(dark()));
    // The card's own padding, left of its icon, shows the surface; the corner of the
    // window shows the dimmed page.
    graphene_rect_t card;
    ASSERT_TRUE(gtk_widget_compute_bounds(GTK_WIDGET(dialog->card().gobj()), GTK_WIDGET(window.gobj()), &card));
    // The bounds are relative to the window, as are the pixels of the shot. A card at x 150, y 100
    // and 200 high would be read at (158, 200): 8 pixels inside its left edge, at half its height.
    const Color surface = shot.at(int(card.origin.x) + 8, int(card.origin.y + card.size.height / 2));
    const Color backdrop = shot.at(4, 4);
    if (dark())
        EXPECT_LT(test::luminance(surface), 0.25);
    else
        EXPECT_GT(test::luminance(surface), 0.9);
    // A relative check, because it has to hold in the dark style too, where the card itself is
    // already below 0.25.
    EXPECT_LT(test::luminance(backdrop), test::luminance(surface)) << "the backdrop dims the page";
    EXPECT_GT(surface.alpha, 0.99) << "nothing of the page shows through the card";
    window.destroy();
    // Closing the window answers the open prompt through the main loop. Running it here lets that
    // happen while the presenter and its clock still exist.
    test::runFor(0.05);
}

TEST_P(Screenshots, DestructiveDialogWithAPicture)
{
    ScopedDarkStyle style(dark());
    Gtk::Window window;
    auto* content = Gtk::make_managed<Gtk::Label>("");
    window.set_child(*content);
    window.set_default_size(560, 300);
    themed(*content);
    ASSERT_TRUE(test::showAndLayOut(window, *content));

    ManualTimeSource time;
    WindowPromptPresenter presenter(time);
    auto handle = presenter.handleFor(window);
    PromptContent promptContent;
    // The prompt has an icon and a picture as well as a title, so the row with the tile is at its
    // fullest.
    promptContent.icon = "trash";
    promptContent.image = Gio::ThemedIcon::create("web-browser");
    promptContent.title = "Delete \u201CWork\u201D?";
    promptContent.message = "Its 3 tabs close with it. Favorites stay. You can undo this for a few seconds.";
    promptContent.buttons = {"Delete Space", "Cancel"};
    promptContent.cancel = 1;
    promptContent.destructive = true;
    presenter.present(promptContent, handle, [](PromptResult) {});
    auto* dialog = presenter.dialogIn(handle);
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(test::runUntil([&] { return dialog->card().get_width() > 0; }));
    settle();
    test::WidgetShot shot(window);
    ASSERT_TRUE(shot.valid());
    shot.save(std::string("dialog-destructive-") + schemeName(dark()));
    // The picture's tile keeps its size beside a long title.
    auto* tile = findByClass(dialog->card(), "vimek-dialog-image-tile");
    ASSERT_TRUE(tile);
    graphene_rect_t bounds;
    // Only the size is used, so it does not matter where in the card the tile sits. Without a
    // fixed size, the title beside it could squeeze the tile below 44 pixels.
    ASSERT_TRUE(gtk_widget_compute_bounds(GTK_WIDGET(tile->gobj()), GTK_WIDGET(dialog->card().gobj()), &bounds));
    EXPECT_EQ(bounds.size.width, 44);
    EXPECT_EQ(bounds.size.height, 44);
    window.destroy();
    test::runFor(0.05);
}

TEST_P(Screenshots, Panel)
{
    ScopedDarkStyle style(dark());
    auto* body = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 10);
    body->set_margin(18);
    bool camera = true, microphone = false;
    body->append(*Gtk::make_managed<VimekSwitch>("Camera", Binding<bool>{[&] { return camera; }, [&](const bool& v) { camera = v; }},
        SwitchLayout::Fill));
    body->append(*Gtk::make_managed<VimekSwitch>("Microphone",
        Binding<bool>{[&] { return microphone; }, [&](const bool& v) { microphone = v; }}, SwitchLayout::Fill));
    auto* forget = Gtk::make_managed<VimekButton>("Forget This Site");
    // Keeps the button at its natural width, as a vertical box would otherwise stretch it across
    // the panel.
    forget->set_halign(Gtk::Align::START);
    body->append(*forget);
    // The key contains the scheme, so the dark run gets a panel of its own instead of the one left
    // hidden by the light run.
    auto& panel = showFloatingPanel(std::string("shot-perms-") + schemeName(dark()), "Permissions · example.com", 340, 330, body);
    // The button is the last widget in the body, so once it has a width the rows above it are laid
    // out too.
    ASSERT_TRUE(test::runUntil([&] { return panel.get_mapped() && forget->get_width() > 0; }));
    settle();
    test::WidgetShot shot(panel);
    ASSERT_TRUE(shot.valid());
    shot.save(std::string("panel-") + schemeName(dark()));
    // The accent gradient runs under the title bar and is gone well before the bottom.
    const Color top = shot.at(shot.width() / 2, 12);
    const Color bottom = shot.at(shot.width() / 2, shot.height() - 12);
    // Blue minus green measures the tint: it is 0 for any grey, light or dark, so one check serves
    // both styles. With 0.05 at the top and 0.01 at the bottom it passes, since 0.05 is more than
    // 0.02.
    EXPECT_GT(top.blue - top.green, bottom.blue - bottom.green + 0.01);
    // The panel is kept under its key and is not the test's to destroy, so it is only hidden.
    panel.hide();
}

TEST_P(Screenshots, AboutCard)
{
    ScopedDarkStyle style(dark());
    // The dark picture shows the status line, the light one the card without it.
    test::aboutUpdates().setStatus(dark() ? "You have the latest version (1.4)." : "");
    // The window comes as a reference that the test does not own, so it is hidden at the end and
    // not destroyed.
    auto& window = test::openAbout();
    ASSERT_TRUE(test::runUntil([&] { return window.get_mapped() && aboutCard()->get_width() > 0; }));
    settle();
    test::WidgetShot shot(window);
    ASSERT_TRUE(shot.valid());
    shot.save(std::string("about-") + schemeName(dark()));
    // The accent glow near the top, the plain window background at the bottom corner.
    const Color glow = shot.at(shot.width() / 2 - 100, 40);
    const Color plain = shot.at(6, shot.height() - 6);
    // Here blue minus red measures the tint. The glow must exceed the plain corner by more than
    // 0.02, whatever the brightness of the scheme.
    EXPECT_GT(glow.blue - glow.red, plain.blue - plain.red + 0.02);
    // The tint alone would not reveal a window drawn in the wrong scheme, so the brightness of the
    // plain corner is checked too.
    if (dark())
        EXPECT_LT(test::luminance(plain), 0.3);
    else
        EXPECT_GT(test::luminance(plain), 0.8);
    // The window has to be exactly as large as the card. A title bar or margin of its own would
    // make the shot bigger.
    EXPECT_EQ(shot.width(), AboutCard::width);
    EXPECT_EQ(shot.height(), AboutCard::height);
    window.hide();
}

// Gathers the controls in their different states on one sheet for looking at. Nothing is checked
// about their colours: the test passes when the window is laid out and the shot is valid.
TEST_P(Screenshots, Controls)
{
    ScopedDarkStyle style(dark());
    Gtk::Window window;
    auto* box = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 12);
    box->set_margin(20);
    window.set_child(*box);
    themed(*box);

    auto* buttons = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
    buttons->append(*Gtk::make_managed<VimekButton>("Plain"));
    buttons->append(*Gtk::make_managed<VimekButton>("Remove", ButtonEmphasis::Plain, ButtonTone::Destructive));
    buttons->append(*Gtk::make_managed<VimekButton>("Continue", ButtonEmphasis::Prominent));
    buttons->append(*Gtk::make_managed<VimekButton>("Delete", ButtonEmphasis::Prominent, ButtonTone::Destructive));
    auto* disabled = Gtk::make_managed<VimekButton>("Disabled", ButtonEmphasis::Prominent);
    disabled->set_sensitive(false);
    buttons->append(*disabled);
    buttons->append(*Gtk::make_managed<VimekButton>("Small", ButtonEmphasis::Plain, ButtonTone::Normal, ControlSize::Small));
    box->append(*buttons);

    auto* fields = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
    auto* entry = Gtk::make_managed<Gtk::Entry>();
    entry->set_placeholder_text("Search or enter address");
    entry->set_hexpand(true);
    fields->append(*entry);
    auto* surface = Gtk::make_managed<FieldSurface>(15);
    surface->set_size_request(160, 30);
    auto* pillText = Gtk::make_managed<Gtk::Label>("Field surface");
    pillText->set_margin_start(12);
    surface->append(*pillText);
    fields->append(*surface);
    // This surface has no child that could take the keyboard focus, so its focused look is set by
    // hand.
    auto* focused = Gtk::make_managed<FieldSurface>(9);
    focused->setFocused(FieldFocus::Focused);
    focused->set_size_request(120, 30);
    fields->append(*focused);
    box->append(*fields);

    // The switches read and write these variables through their bindings, so the variables have to
    // exist for as long as the window is shown.
    bool on = true, off = false;
    auto* switches = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 24);
    switches->append(*Gtk::make_managed<VimekSwitch>("On", Binding<bool>{[&] { return on; }, [&](const bool& v) { on = v; }}));
    switches->append(*Gtk::make_managed<VimekSwitch>("Off", Binding<bool>{[&] { return off; }, [&](const bool& v) { off = v; }}));
    switches->append(*Gtk::make_managed<BetaPill>());
    box->append(*switches);

    // The bound text is the value, not the label: "side" selects the segment that reads "Sidebar".
    std::string layout = "side";
    auto* segmented = Gtk::make_managed<Segmented<std::string>>(
        Binding<std::string>{[&] { return layout; }, [&](const std::string& v) { layout = v; }},
        ChoiceOptions<std::string>{{{"side", "Sidebar"}, {"top", "Tabs on Top"}}});
    // A height of -1 leaves the natural height. The width is only a minimum, so the start
    // alignment is needed to keep the row from being stretched across the box.
    segmented->set_size_request(260, -1);
    segmented->set_halign(Gtk::Align::START);
    box->append(*segmented);
    // Matches the second option, so the control shows "1 hour".
    int minutes = 60;
    auto* choice = Gtk::make_managed<Choice<int>>(Binding<int>{[&] { return minutes; }, [&](const int& v) { minutes = v; }},
        ChoiceOptions<int>{{{30, "30 minutes"}, {60, "1 hour"}}});
    choice->set_size_request(260, -1);
    choice->set_halign(Gtk::Align::START);
    box->append(*choice);

    // Declared before the settings that keep their file in it, so the folder is removed only after
    // they are gone.
    test::TempDir folder;
    ManualTimeSource time;
    Settings settings(folder.path() / "settings.json", time);
    // Set before the picker is created, so the choice is already there when the picker is built.
    settings.set("appIcon", "cobalt");
    auto* picker = Gtk::make_managed<AppIconPicker>(settings, [] {});
    box->append(*picker);
    auto* big = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
    for (const char* id : {"iridescent", "pearl", "cobalt"}) {
        auto* art = Gtk::make_managed<AppIconArt>(id);
        art->set_size_request(128, 128);
        big->append(*art);
    }
    box->append(*big);

    // The big icons are the last row of the box, so their size tells that the rows above have been
    // laid out as well.
    ASSERT_TRUE(test::showAndLayOut(window, *big));
    settle();
    test::WidgetShot shot(window);
    ASSERT_TRUE(shot.valid());
    shot.save(std::string("controls-") + schemeName(dark()));
    // The window was declared first and would otherwise come down last, after the settings and the
    // bound variables its widgets refer to.
    window.destroy();
    test::runFor(0.05);
}

// Without the naming function the two runs would be called 0 and 1. With it they read like
// "Schemes/Screenshots.Dialog/light", which matches the ending of the picture's file name.
INSTANTIATE_TEST_SUITE_P(Schemes, Screenshots, testing::Values(false, true),
    [](const testing::TestParamInfo<bool>& info) { return std::string(schemeName(info.param)); });
