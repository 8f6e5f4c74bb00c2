/*
 * Puts the About card in a window with a fake updater and settings kept in a temporary folder,
 * then reads its labels, icon and layout back. Each change goes in through the fake's status, the
 * settings or a click signal. What the card does in the same call is checked at once, and sizes
 * are checked only after the main loop has run. The last test uses the one shared About window of
 * the process instead of the fixture's own card.
 */
#include "FakeUpdates.h"
#include "GtkTestSupport.h"
#include "TempDir.h"

#include "platform/ManualTimeSource.h"
#include "ui/gtk/AboutCard.h"
#include "ui/gtk/AboutWindow.h"
#include "ui/gtk/AppIconArt.h"
#include "ui/gtk/FloatingPanels.h"
#include "ui/gtk/VimekButton.h"

#include <gtkmm/windowcontrols.h>
#include <gtest/gtest.h>

using namespace vimek;
using namespace vimek::gtk;

namespace {

class About : public testing::Test {
protected:
    void SetUp() override
    {
        test::ensureGtk();
        m_window = std::make_unique<Gtk::Window>();
        m_window->set_child(*Gtk::make_managed<AboutCard>(AboutVersion{"2.1", std::nullopt}, m_updates, m_settings));
        // The card was created inline and belongs to the window, so the test gets its pointer back
        // from there. It is good only as long as the window keeps its child.
        m_card = dynamic_cast<AboutCard*>(m_window->get_child());
    }
    void TearDown() override { m_window->destroy(); }

    bool show() { return test::showAndLayOut(*m_window, *m_card); }

    // The distance from the beta note's bottom edge to the card's.
    double betaNoteGap()
    {
        graphene_rect_t bounds;
        // A failed ASSERT returns without a value, which a function returning double cannot do, so
        // this check is an EXPECT.
        EXPECT_TRUE(gtk_widget_compute_bounds(GTK_WIDGET(m_card->betaNote().gobj()), GTK_WIDGET(m_card->gobj()), &bounds));
        // The bounds are relative to the card, so with a card 300 high and a note ending at 278
        // the gap is 22.
        return m_card->get_height() - (bounds.origin.y + bounds.size.height);
    }

    test::TempDir m_folder;
    ManualTimeSource m_time;
    // Its initialiser uses the folder and the clock, so both have to be declared above it. The
    // window comes after the settings and the updater, so it is destroyed before them.
    Settings m_settings{m_folder.path() / "settings.json", m_time};
    test::FakeUpdates m_updates;
    std::unique_ptr<Gtk::Window> m_window;
    AboutCard* m_card = nullptr;
};

} // namespace

TEST_F(About, StatusLineFollowsTheUpdaterAndTheBetaNoteStaysPut)
{
    ASSERT_TRUE(show());
    EXPECT_EQ(m_card->get_width(), AboutCard::width);
    EXPECT_EQ(m_card->get_height(), AboutCard::height);
    EXPECT_FALSE(m_card->statusLine().get_visible()) << "no status line before the first check";
    // Taken while the status line is still hidden, as the measure for the gap once the line has
    // appeared.
    const double gap = betaNoteGap();
    EXPECT_NEAR(gap, 22, 0.5);

    m_updates.setStatus("Checking\u2026");
    EXPECT_TRUE(m_card->statusLine().get_visible());
    EXPECT_EQ(m_card->statusLine().get_text(), "Checking\u2026");
    // The line becomes visible within setStatus, but it gets a height only at a later layout.
    // Measuring the gap before that would compare the old layout with itself.
    ASSERT_TRUE(test::runUntil([&] { return m_card->statusLine().get_height() > 0; }));
    EXPECT_NEAR(betaNoteGap(), gap, 0.5) << "the flexible space takes up the status line";

    m_updates.setStatus("");
    EXPECT_FALSE(m_card->statusLine().get_visible());
}

TEST_F(About, TheContentBlockingLineSaysWhyPagesAreNotProtectedWhileItIsSo)
{
    // Text and signal are separate here: setting the text tells nobody, so each change below is
    // followed by an emit.
    struct FakeBlocking final : ContentBlockingStatus {
        std::string text;
        sigc::signal<void()> changed;
        std::string blockingStatus() const override { return text; }
        sigc::signal<void()>& blockingStatusChanged() override { return changed; }
    } blocking;
    // The fixture's card was made without a blocking status, so this test builds a second card in
    // a window of its own, sharing the updater and settings.
    auto window = std::make_unique<Gtk::Window>();
    auto* card = Gtk::make_managed<AboutCard>(AboutVersion{"2.1", std::nullopt}, m_updates, m_settings, &blocking);
    window->set_child(*card);
    ASSERT_TRUE(test::showAndLayOut(*window, *card));
    EXPECT_FALSE(card->blockingLine().get_visible());

    // Each of them fits beside an update status without growing the card.
    m_updates.setStatus("The update feed must be an https address.");
    for (const char* text : {aboutBlockingStarting, aboutBlockingListMissing, aboutBlockingListBroken}) {
        SCOPED_TRACE(text);
        blocking.text = text;
        blocking.changed.emit();
        EXPECT_TRUE(card->blockingLine().get_visible());
        EXPECT_EQ(std::string(card->blockingLine().get_text()), text);
        ASSERT_TRUE(test::runUntil([&] {
            return card->blockingLine().get_height() > 0 && card->statusLine().get_height() > 0;
        }));
        EXPECT_EQ(card->get_height(), AboutCard::height);
    }

    blocking.text.clear();
    blocking.changed.emit();
    EXPECT_FALSE(card->blockingLine().get_visible());
    m_updates.setStatus("");
    window->destroy();
}

TEST_F(About, TheButtonAsksForACheckTheUserStarted)
{
    ASSERT_TRUE(show());
    // The signal is emitted on the button itself, so no pointer event is needed and the handler
    // has run by the next line.
    g_signal_emit_by_name(m_card->checkButton().gobj(), "clicked");
    ASSERT_EQ(m_updates.checks.size(), 1u);
    EXPECT_EQ(m_updates.checks[0], UpdateCheckMode::UserAsked);
    // Without a build number the version stands alone; with one, as in the shared window below, it
    // follows in brackets.
    EXPECT_EQ(m_card->versionLine().get_text(), "Version 2.1");
}

TEST_F(About, IconFollowsTheChosenStyle)
{
    EXPECT_EQ(m_card->icon().style(), "iridescent") << "without a stored choice the default style";
    m_settings.set("appIcon", "pearl");
    EXPECT_EQ(m_card->icon().style(), "pearl");
}

TEST_F(About, OneWindowForTheRunWithOnlyACloseButton)
{
    auto& window = test::openAbout();
    auto* card = aboutCard();
    ASSERT_TRUE(card);
    ASSERT_TRUE(test::runUntil([&] { return card->get_width() > 0; }));
    EXPECT_EQ(window.get_title(), "About Vimek");
    EXPECT_FALSE(window.get_resizable());
    EXPECT_EQ(card->versionLine().get_text(), "Version 1.4 (212)");
    EXPECT_EQ(window.get_height(), AboutCard::height) << "the card runs under where a title bar would be";

    // Only a close button, on the desktop's side.
    std::vector<Gtk::WindowControls*> controls;
    // The lambda calls itself, so it needs a named std::function type; with auto it could not
    // refer to itself in its own initialiser. It walks the whole widget tree, depth first.
    std::function<void(Gtk::Widget&)> find = [&](Gtk::Widget& widget) {
        if (auto* c = dynamic_cast<Gtk::WindowControls*>(&widget))
            controls.push_back(c);
        for (auto* child = widget.get_first_child(); child; child = child->get_next_sibling())
            find(*child);
    };
    find(window);
    ASSERT_EQ(controls.size(), 1u);
    EXPECT_EQ(std::string(controls[0]->get_decoration_layout()), closeOnlyLayout());

    window.close();
    EXPECT_TRUE(test::runUntil([&] { return !window.get_visible(); }));
    auto& again = test::openAbout();
    // Comparing addresses shows that closing only hid the window and that the second opening
    // brought back the same object.
    EXPECT_EQ(&again, &window);
    EXPECT_EQ(aboutCard(), card) << "the card is not rebuilt";
    EXPECT_TRUE(window.get_visible());
    // The window outlives this test, so it is hidden again rather than destroyed.
    window.hide();
}
