/*
 * Checks the kit's buttons, fields, switches, segmented controls and choice menus in a real window
 * with the light theme. The controls under test are mostly bound to a local variable through a
 * getter and a setter, so a test can change the value from either side and look at the other.
 * Where a binding has no change signal, refresh() has to be called before an outside change shows.
 * Clicks and picks take effect at once, while motion, layout and menus need the main loop to run
 * first.
 */
#include "GtkTestSupport.h"

#include "ui/SegmentedLook.h"
#include "ui/ThemeStylesheet.h"
#include "ui/gtk/ChoiceWidget.h"
#include "ui/gtk/SegmentedWidget.h"
#include "ui/gtk/Theme.h"
#include "ui/gtk/VimekButton.h"
#include "ui/gtk/VimekSwitch.h"

#include <gtkmm/box.h>
#include <gtkmm/cssprovider.h>
#include <gtkmm/entry.h>
#include <gtkmm/window.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vimek;
using namespace vimek::gtk;

namespace {

class Controls : public testing::Test {
protected:
    void SetUp() override
    {
        test::ensureGtk();
        m_box = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 8);
        // Aligned to the start, the box keeps its natural size instead of filling the 400 by 300
        // window, so the controls are not stretched before they are measured.
        m_box->set_halign(Gtk::Align::START);
        m_box->set_valign(Gtk::Align::START);
        m_window = std::make_unique<Gtk::Window>();
        m_window->set_child(*m_box);
        m_window->set_default_size(400, 300);
        themed(*m_box, SchemeChoice::Light);
    }
    void TearDown() override { m_window->destroy(); }

    template <typename W>
    W& add(W* widget)
    {
        // The box becomes the owner of the widget, so callers pass a plain new and keep only the
        // reference.
        m_box->append(*Gtk::manage(widget));
        return *widget;
    }
    bool show(Gtk::Widget& widget) { return test::showAndLayOut(*m_window, widget); }

    // A 200 px segmented control of "Sidebar" and "Top" that reads and writes `value`.
    Segmented<std::string>& sidebarOrTop(std::string& value)
    {
        // The control reads and writes the caller's string by reference. No change signal is
        // passed, so a value changed from outside shows only after refresh().
        auto& control = add(new Segmented<std::string>({[&value] { return value; }, [&value](const std::string& v) { value = v; }},
            ChoiceOptions<std::string>{{{"side", "Sidebar"}, {"top", "Top"}}}));
        control.set_size_request(200, -1);
        return control;
    }

    std::unique_ptr<Gtk::Window> m_window;
    Gtk::Box* m_box = nullptr;
};

int heightOf(Gtk::Widget& widget)
{
    // Measuring with -1 puts no limit on the width, and the result is the height the widget asks
    // for, whatever height it has been given. The minimum and the baselines are required by the
    // call but not used.
    int min = 0, nat = 0, b1 = 0, b2 = 0;
    widget.measure(Gtk::Orientation::VERTICAL, -1, min, nat, b1, b2);
    return nat;
}

} // namespace

TEST_F(Controls, StylesheetParsesWithoutErrors)
{
    auto provider = Gtk::CssProvider::create();
    std::vector<std::string> errors;
    // Errors are reported while the sheet is being loaded, so the handler has to be connected
    // before load_from_data().
    provider->signal_parsing_error().connect([&](const Glib::RefPtr<const Gtk::CssSection>& section, const Glib::Error& e) {
        errors.push_back(section->to_string() + ": " + e.what());
    });
    provider->load_from_data(themeStylesheet());
    for (const auto& error : errors)
        ADD_FAILURE() << error;
}

TEST_F(Controls, ButtonsAndFieldsTakeTheirControlHeights)
{
    struct Case {
        ControlSize size;
        int height;
    };
    // Five sizes share three heights: Mini and Small are both 24, Large and ExtraLarge both 36.
    const Case cases[] = {{ControlSize::Mini, 24}, {ControlSize::Small, 24}, {ControlSize::Regular, 30},
        {ControlSize::Large, 36}, {ControlSize::ExtraLarge, 36}};
    std::vector<std::pair<Gtk::Widget*, int>> widgets;
    for (const auto& c : cases) {
        auto& button = add(new VimekButton("Continue", ButtonEmphasis::Plain, ButtonTone::Normal, c.size));
        auto& field = add(new Gtk::Entry());
        setControlSize(field, c.size);
        widgets.push_back({&button, c.height});
        widgets.push_back({&field, c.height});
    }
    // A plain Gtk::Button in a themed view gets the capsule too, at the regular size.
    auto& plain = add(new Gtk::Button("Plain"));
    widgets.push_back({&plain, 30});
    ASSERT_TRUE(show(plain));
    for (auto [widget, height] : widgets)
        EXPECT_EQ(heightOf(*widget), height) << G_OBJECT_TYPE_NAME(widget->gobj());
    // A flat button (popover rows, icon buttons) keeps GTK's own look.
    auto& flat = add(new Gtk::Button("Flat"));
    flat.add_css_class("flat");
    // Only the difference from the themed 30 is checked, since the height of a flat button is
    // GTK's own choice.
    EXPECT_NE(heightOf(flat), 30);
}

// However tight its row, a button never shows less of a short title than the whole of it:
// "Remove" held at six average characters came out as "Rem…". A long title may give way.
TEST_F(Controls, ButtonTitlesOfADozenCharactersNeverShrink)
{
    const struct {
        const char* title;
        bool shrinks;
    } cases[] = {
        {"Remove", false},
        {"Choose\u2026", false},
        {"WWWWWWWWWWWW", false},
        {"Install the Extension From a Folder", true},
    };
    for (const auto& c : cases) {
        auto& button = add(new VimekButton(c.title));
        int least = 0, natural = 0, b1 = 0, b2 = 0;
        button.measure(Gtk::Orientation::HORIZONTAL, -1, least, natural, b1, b2);
        // A button can shrink only if its minimum width is below its natural one, so equal widths
        // mean the title is always shown whole.
        EXPECT_EQ(least < natural, c.shrinks) << c.title << ": " << least << " of " << natural;
    }
    // A title given later is held the same way.
    auto& later = add(new VimekButton("Install"));
    // The text is changed on the label inside, past the button's constructor, so the minimum width
    // has to follow the label as it is now. The new title has twelve characters, spaces included.
    dynamic_cast<Gtk::Label*>(later.get_child())->set_text("Mmmmmm Mmmmm");
    int least = 0, natural = 0, b1 = 0, b2 = 0;
    later.measure(Gtk::Orientation::HORIZONTAL, -1, least, natural, b1, b2);
    EXPECT_EQ(least, natural);
}

TEST_F(Controls, SwitchFlipsThroughItsBindingUnlessDisabled)
{
    bool value = true;
    sigc::signal<void()> changed;
    auto& row = add(new VimekSwitch("Block trackers", {[&] { return value; }, [&](const bool& v) { value = v; }, &changed}));
    ASSERT_TRUE(show(row));
    auto& track = row.track();
    EXPECT_EQ(track.get_width(), 34);
    EXPECT_EQ(track.get_height(), 20);
    EXPECT_TRUE(track.on());
    // The knob's centre sits 10 px, half the track's height, from the end it rests at: 34 - 10 =
    // 24 when on, and 10 when off.
    EXPECT_DOUBLE_EQ(track.knobCentre(), 24) << "the starting value shows without motion";

    track.flip();
    EXPECT_FALSE(value);
    // A change from outside takes two steps, the value first and then the signal, because the
    // switch reads the value again when it is told.
    value = true;
    changed.emit();
    EXPECT_TRUE(track.on());

    // Sensitivity is set on the row, and GTK passes it down to the track inside. The flip that
    // follows must neither write the value nor move the switch.
    row.set_sensitive(false);
    track.flip();
    EXPECT_TRUE(value);
    EXPECT_TRUE(track.on());
}

TEST_F(Controls, SwitchKnobSpringsOrJumpsWithTheDesktopSetting)
{
    auto& track = add(new SwitchTrack());
    ASSERT_TRUE(show(track));
    {
        test::ScopedAnimations on(true);
        track.setOn(true);
        // No frame has run since setOn(), so the knob cannot have arrived yet; a jump would
        // already show 24.
        EXPECT_LT(track.knobCentre(), 24);
        // The comparison is exact, so the spring has to end on 24 itself and not merely close to
        // it.
        EXPECT_TRUE(test::runUntil([&] { return track.knobCentre() == 24; }, 3));
    }
    {
        // The first block has ended by now and put the desktop setting back, so the two overrides
        // never overlap.
        test::ScopedAnimations off(false);
        track.setOn(false);
        // With animations off the knob is in place as soon as setOn() returns, without a turn of
        // the main loop.
        EXPECT_DOUBLE_EQ(track.knobCentre(), 10);
    }
}

TEST_F(Controls, SegmentedSharesWidthAndWritesTheValue)
{
    std::string value = "top";
    auto& control = sidebarOrTop(value);
    ASSERT_TRUE(show(control));
    ASSERT_EQ(control.get_width(), 200);
    EXPECT_EQ(control.get_height(), 30);
    for (size_t i = 0; i < 2; ++i) {
        graphene_rect_t bounds;
        ASSERT_TRUE(gtk_widget_compute_bounds(GTK_WIDGET(control.segment(i).gobj()), GTK_WIDGET(control.gobj()), &bounds));
        EXPECT_EQ(bounds.size.width, 96);
        // The 200 px are made up of 3 + 96 + 2 + 96 + 3: an inset at each end and a gap between
        // the segments. The second segment therefore starts at 3 + 96 + 2 = 101.
        EXPECT_EQ(bounds.origin.x, i == 0 ? 3 : 101);
    }
    EXPECT_EQ(control.selected(), 1u);
    EXPECT_TRUE(control.segment(1).has_css_class("vimek-selected"));

    g_signal_emit_by_name(control.segment(0).gobj(), "clicked");
    EXPECT_EQ(value, "side");
    EXPECT_EQ(control.selected(), 0u);
    // The value and the selection change with the click, but the indicator may still be
    // travelling, so its position is waited for.
    EXPECT_TRUE(test::runUntil([&] { return control.indicatorFrame().first == 3; }, 3));

    // No option has this value, so after the refresh nothing is selected and neither segment keeps
    // the class.
    value = "elsewhere";
    control.refresh();
    EXPECT_FALSE(control.selected());
    EXPECT_FALSE(control.segment(0).has_css_class("vimek-selected"));
    EXPECT_FALSE(control.segment(1).has_css_class("vimek-selected"));
}

// A control that takes a new width while its indicator travels (a page still settling its
// size) has the indicator come to rest on the picked segment as it is now, not as it was.
TEST_F(Controls, SegmentedIndicatorRestsOnItsSegmentAfterAResizeOnTheWay)
{
    std::string value = "top";
    auto& control = sidebarOrTop(value);
    ASSERT_TRUE(show(control));
    test::ScopedAnimations on(true);
    g_signal_emit_by_name(control.segment(0).gobj(), "clicked");
    // The resize follows the click with no main loop turn between them, so the indicator has not
    // yet reached the place it had at 200 px.
    control.set_size_request(320, -1);
    ASSERT_TRUE(test::runUntil([&] { return control.get_width() == 320; }, 3));
    const auto slot = SegmentedLook::slots(320, 2).at(0);
    EXPECT_TRUE(test::runUntil(
        [&] { return control.indicatorFrame() == std::pair<double, double>(slot.x, slot.width); }, 3))
        << "resting at " << control.indicatorFrame().first << " +" << control.indicatorFrame().second << ", not "
        << slot.x << " +" << slot.width;
}

// The titles of an open choice's menu, the checked ones marked with a star.
static std::vector<std::string> openMenu(ChoiceWidget& choice)
{
    choice.activate();
    std::vector<std::string> entries;
    // A menu that does not open in time gives an empty list, which fails the caller's comparison
    // instead of walking a menu that is not there.
    if (!test::runUntil([&] { return choice.menu().get_mapped(); }, 3))
        return entries;
    for (auto* entry = choice.menu().get_child()->get_first_child(); entry; entry = entry->get_next_sibling()) {
        // The title is the last child of the entry's first child. If that is not a label, the
        // entry is listed as "?", so a changed structure shows up in the failure message.
        auto* label = dynamic_cast<Gtk::Label*>(entry->get_first_child()->get_last_child());
        entries.push_back((entry->has_css_class("vimek-selected") ? "*" : "") + (label ? label->get_text() : Glib::ustring("?")));
    }
    choice.menu().popdown();
    // Waiting until the menu is gone lets the next call start from a closed menu; otherwise the
    // menu still mapped could pass for the newly opened one.
    test::runUntil([&] { return !choice.menu().get_mapped(); }, 3);
    return entries;
}

TEST_F(Controls, ChoiceMenuOpensWithEveryTitleAndTheCurrentOneChecked)
{
    int value = 60;
    auto& choice = add(new Choice<int>({[&] { return value; }, [&](const int& v) { value = v; }},
        ChoiceOptions<int>{{{30, "30 minutes"}, {60, "1 hour"}, {120, "2 hours"}}}));
    ASSERT_TRUE(show(choice));
    EXPECT_EQ(openMenu(choice), (std::vector<std::string>{"30 minutes", "*1 hour", "2 hours"}));
    // A pick made while the menu is closed, and a value changed from elsewhere, both show
    // the next time it opens.
    choice.pick(2);
    EXPECT_EQ(openMenu(choice), (std::vector<std::string>{"30 minutes", "1 hour", "*2 hours"}));
    value = 30;
    // The binding carries no change signal, so the choice learns of the new value only through
    // this call. The pick above needed none.
    choice.refresh();
    EXPECT_EQ(openMenu(choice), (std::vector<std::string>{"*30 minutes", "1 hour", "2 hours"}));
}

TEST_F(Controls, ChoiceShowsChooseForUnknownValuesAndWritesPicks)
{
    int value = 7;
    // Two options share the value 30 on purpose, at positions 0 and 2, and the starting value 7
    // belongs to none of them.
    auto& choice = add(new Choice<int>({[&] { return value; }, [&](const int& v) { value = v; }},
        ChoiceOptions<int>{{{30, "30 minutes"}, {60, "1 hour"}, {30, "Half an hour"}}}));
    setControlSize(choice, ControlSize::Large);
    ASSERT_TRUE(show(choice));
    EXPECT_EQ(choice.title(), "Choose");
    EXPECT_EQ(choice.get_height(), 30) << "the choice keeps its height at any control size";
    choice.pick(2);
    EXPECT_EQ(value, 30);
    // The title is looked up from the value, not remembered from the pick: picking position 2
    // writes 30, and the first option with 30 is "30 minutes".
    EXPECT_EQ(choice.title(), "30 minutes");
}
