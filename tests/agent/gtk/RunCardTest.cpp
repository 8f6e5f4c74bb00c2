// The run card and the on-page glow as drawn widgets: what they offer in each state, and
// pictures of them in build/screenshots/agent for a person to look at.

#include "../AgentFixture.h"
#include "../../ui/gtk/GtkTestSupport.h"

#include "agent/gtk/AgentIndicators.h"
#include "agent/AgentRuns.h"
#include "agent/RunCardText.h"
#include "agent/gtk/RunCard.h"
#include "ai/AISession.h"

#include <gtkmm/button.h>
#include <gtkmm/label.h>
#include <gtkmm/window.h>

#include <cstdlib>
#include <filesystem>

using namespace vimek;
using namespace vimek::gtk;
using namespace vimek::test;

namespace {

// Walks the tree depth first and returns the matches in that order, without the root itself. The
// pointers are borrowed, so they hold only until the tree changes.
template <typename T>
std::vector<T*> descendants(Gtk::Widget& root)
{
    std::vector<T*> found;
    for (auto* child = root.get_first_child(); child; child = child->get_next_sibling()) {
        // A match is searched as well, so a label inside a button is found too.
        if (auto* match = dynamic_cast<T*>(child))
            found.push_back(match);
        auto deeper = descendants<T>(*child);
        found.insert(found.end(), deeper.begin(), deeper.end());
    }
    return found;
}

std::vector<std::string> shownButtons(Gtk::Widget& root)
{
    std::vector<std::string> labels;
    // A button can be visible by its own flag inside a parent that isn't shown; is_drawable() also
    // wants it mapped, which leaves such a button out. A button without text is listed by its
    // tooltip.
    for (auto* button : descendants<Gtk::Button>(root))
        if (button->get_visible() && button->is_drawable())
            labels.push_back(button->get_label().empty() ? button->get_tooltip_text() : button->get_label());
    return labels;
}

// Compares the whole label, so "Allow" isn't satisfied by "Allow on This Site".
bool hasButton(Gtk::Widget& root, const std::string& label)
{
    auto shown = shownButtons(root);
    return std::find(shown.begin(), shown.end(), label) != shown.end();
}

// Looks for a part of the text, so a search for "Go to other.test" also finds "Go to other.test?".
bool shows(Gtk::Widget& root, const std::string& text)
{
    for (auto* label : descendants<Gtk::Label>(root))
        if (label->is_drawable() && label->get_text().find(text) != Glib::ustring::npos)
            return true;
    return false;
}

// What a shown widget draws, as a texture; null when it draws nothing. A widget that is
// still fading in draws nothing yet, so it gets a moment.
GdkTexture* renderTexture(Gtk::Widget& widget, int tries = 200)
{
    GdkPaintable* paintable = gtk_widget_paintable_new(widget.gobj());
    GtkSnapshot* snapshot = gtk_snapshot_new();
    gdk_paintable_snapshot(paintable, snapshot, widget.get_width(), widget.get_height());
    // This call uses up the snapshot and returns null when nothing was drawn, so only the node and
    // the paintable are left to release.
    GskRenderNode* node = gtk_snapshot_free_to_node(snapshot);
    GdkTexture* texture = nullptr;
    if (node) {
        // The renderer belongs to the window around the widget, so the widget must already be in a
        // shown window.
        GskRenderer* renderer = gtk_native_get_renderer(gtk_widget_get_native(widget.gobj()));
        texture = gsk_renderer_render_texture(renderer, node, nullptr);
        gsk_render_node_unref(node);
    }
    g_object_unref(paintable);
    // Each retry lets the main loop run for 0.05 and draws again; the 200 retries come to 10 in
    // all before null is returned.
    if (!texture && tries > 0) {
        runFor(0.05);
        return renderTexture(widget, tries - 1);
    }
    return texture;
}

bool savePNG(Gtk::Widget& widget, const std::string& name)
{
    const char* build = std::getenv("VIMEK_TEST_BUILD_DIR");
    // Without the variable the pictures go below the current directory.
    auto folder = std::filesystem::path(build ? build : ".") / "screenshots" / "agent";
    std::filesystem::create_directories(folder);
    GdkTexture* texture = renderTexture(widget);
    if (!texture)
        return false;
    const bool ok = gdk_texture_save_to_png(texture, (folder / (name + ".png")).c_str());
    g_object_unref(texture);
    return ok;
}

// The colour (r, g, b, 0-255) drawn at a point of a shown widget.
std::array<int, 3> pixelAt(Gtk::Widget& widget, int x, int y)
{
    GdkTexture* texture = renderTexture(widget);
    if (!texture)
        return {-1, -1, -1};
    // A value of -1 above can't be a drawn colour. Here the buffer holds four bytes per pixel with
    // no gap between rows, which the stride of width * 4 has to match.
    const int width = gdk_texture_get_width(texture);
    std::vector<guchar> data(static_cast<std::size_t>(width) * gdk_texture_get_height(texture) * 4);
    gdk_texture_download(texture, data.data(), width * 4);
    g_object_unref(texture);
    // With a width of 20, the point (17, 2) starts at byte (2 * 20 + 17) * 4 = 228. The point must
    // lie inside the texture.
    const guchar* p = &data[(static_cast<std::size_t>(y) * width + x) * 4]; // B, G, R, A in memory
    return {p[2], p[1], p[0]};
}

// Holds the window that a test's widget is shown in. The widgets are locals of the tests and die
// before this fixture, so a test takes its widget out of the frame at its end.
struct RunViews : AgentFixture {
    RunViews() { ensureGtk(); }
    ~RunViews() override
    {
        if (frame) {
            frame->unset_child();
            frame->destroy();
        }
    }
    void show(Gtk::Widget& widget)
    {
        frame = std::make_unique<Gtk::Window>();
        frame->set_default_size(360, 640);
        frame->set_child(widget);
        // Drawing and the is_drawable() checks need a widget that is on screen and has a size, so
        // show() waits for the layout.
        ASSERT_TRUE(showAndLayOut(*frame, widget));
    }
    std::unique_ptr<Gtk::Window> frame;
};

TEST_F(RunViews, approval_card_offers_the_site_only_with_a_grant_key)
{
    // The run starts on shop.test, which makes other.test a different site.
    webTab("https://shop.test/");
    auto run = makeRun("Buy the blue mug");
    RunCard card(run, {});
    show(card);
    // Leaving the site can be allowed for the site; submitting can't.
    std::optional<ToolOutcome> out;
    // The callback fires only after the card is answered, so out stays empty while the card is
    // checked.
    run->act("navigate", {{"url", "https://other.test/"}, {"why", "The other shop"}}, [&](ToolOutcome o) { out = o; });
    ASSERT_TRUE(runUntil([&] { return run->approval().has_value(); }));
    // Each state is waited for as the card shows it, never for a fixed moment: a loaded
    // machine draws late.
    EXPECT_TRUE(runUntil([&] { return shows(card, "Needs you"); }, 20));
    EXPECT_TRUE(shows(card, "Go to other.test?"));
    for (const char* label : {"Don't Allow", "Allow on This Site", "Allow"})
        EXPECT_TRUE(hasButton(card, label)) << label;
    EXPECT_FALSE(hasButton(card, "Stop")) << "the controls give way to the card";
    EXPECT_TRUE(savePNG(card, "run-card-approval"));
    run->decide(false, false);
    ASSERT_TRUE(runUntil([&] { return out.has_value(); }));
    // The card's title ends in a question mark and the step's title doesn't, which tells the two
    // apart in the next check.
    EXPECT_TRUE(runUntil([&] { return !shows(card, "Go to other.test?"); }, 20));
    EXPECT_TRUE(shows(card, "Go to other.test")) << "the step stays, blocked";

    // These describe the element and its form to the run, so they are set before the click that
    // reads them: a submit button with one field.
    scripts["facts"] = {{"label", "Search"}, {"submit", true}, {"inForm", true}};
    scripts["fields"] = json::Json::array({json::Json::array({"Query", "mugs"})});
    out.reset();
    run->act("click", {{"ref", "e2"}}, [&](ToolOutcome o) { out = o; });
    ASSERT_TRUE(runUntil([&] { return run->approval().has_value(); }));
    // Waiting for "Allow" first gives the next check its meaning; before the card is drawn, the
    // site button would be missing anyway.
    EXPECT_TRUE(runUntil([&] { return hasButton(card, "Allow"); }, 20));
    EXPECT_FALSE(hasButton(card, "Allow on This Site")) << "a submit can't be allowed for the site";
    EXPECT_TRUE(shows(card, "This sends:"));
    EXPECT_TRUE(shows(card, "mugs"));
    // Stops the run while its card is still open, so the card has to leave that state without an
    // answer.
    run->stop();
    EXPECT_TRUE(runUntil([&] { return shows(card, "Stopped"); }, 20));
    EXPECT_TRUE(savePNG(card, "run-card-stopped"));
    // The card is destroyed before the frame, so it leaves the frame first.
    frame->unset_child();
}

TEST_F(RunViews, glow_without_a_live_run_lets_clicks_through)
{
    auto& tab = webTab("https://shop.test/");
    AgentGlow glow(*window);
    Gtk::Overlay page;
    auto* body = Gtk::make_managed<Gtk::Label>("Page");
    // Widgets laid over an overlay don't add to its size by default, so the label gives the page
    // its 400 by 300.
    body->set_size_request(400, 300);
    page.set_child(*body);
    page.add_overlay(glow.widget());
    page.add_overlay(*glow.upperWidget());
    glow.show(&tab);
    show(page);
    EXPECT_FALSE(glow.widget().get_visible()) << "nothing while the agent doesn't use the tab";
    // There is no run in this test: the flag on the tab is enough to bring up the glow and its
    // text.
    tab.setAgentOwned(true);
    runFor(0.1);
    EXPECT_TRUE(glow.widget().get_visible());
    EXPECT_TRUE(shows(*glow.upperWidget(), "An AI agent is using this tab"));
    // A widget that can't be a target lets the pointer through to what lies below it.
    EXPECT_FALSE(glow.upperWidget()->get_can_target());
    EXPECT_FALSE(glow.widget().get_can_target());
    EXPECT_TRUE(shownButtons(*glow.upperWidget()).empty());
    EXPECT_TRUE(savePNG(page, "page-glow"));
    frame->unset_child();
}

TEST_F(RunViews, badge_marks_the_agents_tab_and_dots_it_orange_while_the_run_waits)
{
    auto& tab = webTab("https://shop.test/");
    AgentRuns runs(services());
    AssistantServices assistant;
    assistant.settings = &settings;
    assistant.keys = &keys;
    assistant.client = &client;
    assistant.agent = &runs;
    // Declared after runs, whose address it was given, so it is destroyed first.
    AISession session(window, assistant);
    AgentBadge badge(*window);
    Gtk::Box holder;
    holder.set_size_request(40, 40);
    holder.append(badge.widget());
    badge.show(&tab);
    show(holder);
    EXPECT_FALSE(badge.widget().get_visible()) << "no mark on a tab the agent doesn't use";

    // The run wants to leave the site and waits for the user's OK.
    provider.enqueue(toolTurn({{"navigate", {{"url", "https://other.test/"}, {"why", "The other shop"}}}}));
    runs.start(session, "Find a mug elsewhere");
    auto run = runs.currentRun(*window);
    ASSERT_TRUE(run);
    ASSERT_TRUE(runMainLoopUntil([&] { return run->approval().has_value(); }, &time));
    runFor(0.1);
    ASSERT_TRUE(badge.widget().get_visible());
    EXPECT_EQ(std::string(badge.widget().get_tooltip_text()), badgeTooltip(run.get()));
    const int w = badge.widget().get_width();
    // The dot sits in the top right corner: three pixels in from the right edge, in the third row.
    // The checks below take a range of orange, as drawing can shift the exact colour.
    auto dot = pixelAt(badge.widget(), w - 3, 2);
    EXPECT_GT(dot[0], 200) << "orange";
    EXPECT_GT(dot[1], 100);
    EXPECT_LT(dot[1], 190);
    EXPECT_LT(dot[2], 60);
    EXPECT_TRUE(savePNG(badge.widget(), "tab-badge-waiting"));

    // Answered, the run goes on and the dot goes.
    provider.enqueue(toolTurn({{"finish", {{"answer", "ok"}}}}));
    run->decide(false, false);
    ASSERT_TRUE(runMainLoopUntil([&] { return !run->approval(); }, &time));
    runFor(0.1);
    // If the run has already ended, the badge may be hidden and there is nothing to draw.
    if (badge.widget().get_visible()) {
        auto after = pixelAt(badge.widget(), w - 3, 2);
        EXPECT_FALSE(after[0] > 200 && after[1] > 100 && after[1] < 190 && after[2] < 60) << "no dot";
    }
    run->stop();
    runFor(0.1);
    frame->unset_child();
}

TEST_F(RunViews, the_glow_and_the_badge_move_only_while_the_run_is_live)
{
    ScopedAnimations animations(true);
    auto& tab = webTab("https://shop.test/");
    AgentRuns runs(services());
    AISession session(window, AssistantServices{});
    AgentGlow glow(*window);
    AgentBadge badge(*window);
    Gtk::Overlay page;
    auto* body = Gtk::make_managed<Gtk::Label>("Page");
    body->set_size_request(400, 300);
    page.set_child(*body);
    page.add_overlay(glow.widget());
    page.add_overlay(*glow.upperWidget());
    page.add_overlay(badge.widget());
    glow.show(&tab);
    badge.show(&tab);
    show(page);

    runs.start(session, "Buy the blue mug");
    auto run = runs.currentRun(*window);
    ASSERT_TRUE(run);
    // The run and the tab are tied together by hand, as no model turn does it in this test.
    run->useTab(tab);
    tab.setAgentOwned(true);
    runFor(0.1);
    // Three motions are compared at once. Pausing turns off the second, the arc, and leaves the
    // first one going.
    EXPECT_EQ(glow.running(), (IndicatorMotion{true, true, false}));
    EXPECT_TRUE(badge.turning());
    run->pause();
    runFor(0.05);
    EXPECT_EQ(glow.running(), (IndicatorMotion{true, false, false})) << "the arc holds while paused";
    EXPECT_FALSE(badge.turning());
    run->stop();
    runFor(0.05);
    // An empty IndicatorMotion stands for no motion at all.
    EXPECT_EQ(glow.running(), IndicatorMotion{}) << "nothing moves once the run ended";
    EXPECT_FALSE(badge.turning());

    runs.start(session, "Again, without motion");
    auto still = runs.currentRun(*window);
    still->useTab(tab);
    tab.setAgentOwned(true);
    // Switched off while the second run is live, so the running motion has to react to the change.
    // This object goes before the outer one, so the two settings are undone in reverse order.
    ScopedAnimations off(false);
    runFor(0.05);
    // Turning animations off stops the movement, not the glow itself.
    EXPECT_TRUE(glow.widget().get_visible());
    EXPECT_EQ(glow.running(), IndicatorMotion{}) << "the desktop turned animations off";
    EXPECT_FALSE(badge.turning());
    still->stop();
    frame->unset_child();
}

} // namespace
