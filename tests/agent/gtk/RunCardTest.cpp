// The run card and the on-page glow as drawn widgets: what they offer in each state, and
// pictures of them in build/screenshots/agent for a person to look at.

#include "../AgentFixture.h"
#include "../../ui/gtk/GtkTestSupport.h"

#include "agent/gtk/AgentIndicators.h"
#include "agent/gtk/RunCard.h"
#include "agent/AgentRuns.h"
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

template <typename T>
std::vector<T*> descendants(Gtk::Widget& root)
{
    std::vector<T*> found;
    for (auto* child = root.get_first_child(); child; child = child->get_next_sibling()) {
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
    for (auto* button : descendants<Gtk::Button>(root))
        if (button->get_visible() && button->is_drawable())
            labels.push_back(button->get_label().empty() ? button->get_tooltip_text() : button->get_label());
    return labels;
}

bool hasButton(Gtk::Widget& root, const std::string& label)
{
    auto shown = shownButtons(root);
    return std::find(shown.begin(), shown.end(), label) != shown.end();
}

bool shows(Gtk::Widget& root, const std::string& text)
{
    for (auto* label : descendants<Gtk::Label>(root))
        if (label->is_drawable() && label->get_text().find(text) != Glib::ustring::npos)
            return true;
    return false;
}

bool savePNG(Gtk::Widget& widget, const std::string& name)
{
    const char* build = std::getenv("VIMEK_TEST_BUILD_DIR");
    auto folder = std::filesystem::path(build ? build : ".") / "screenshots" / "agent";
    std::filesystem::create_directories(folder);
    GdkPaintable* paintable = gtk_widget_paintable_new(widget.gobj());
    GtkSnapshot* snapshot = gtk_snapshot_new();
    gdk_paintable_snapshot(paintable, snapshot, widget.get_width(), widget.get_height());
    GskRenderNode* node = gtk_snapshot_free_to_node(snapshot);
    bool ok = false;
    if (node) {
        GskRenderer* renderer = gtk_native_get_renderer(gtk_widget_get_native(widget.gobj()));
        GdkTexture* texture = gsk_renderer_render_texture(renderer, node, nullptr);
        ok = gdk_texture_save_to_png(texture, (folder / (name + ".png")).c_str());
        g_object_unref(texture);
        gsk_render_node_unref(node);
    }
    g_object_unref(paintable);
    return ok;
}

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
        ASSERT_TRUE(showAndLayOut(*frame, widget));
    }
    std::unique_ptr<Gtk::Window> frame;
};

TEST_F(RunViews, approval_card_offers_the_site_only_with_a_grant_key)
{
    webTab("https://shop.test/");
    auto run = makeRun("Buy the blue mug");
    RunCard card(run, {});
    show(card);
    // Leaving the site can be allowed for the site; submitting can't.
    std::optional<ToolOutcome> out;
    run->act("navigate", {{"url", "https://other.test/"}, {"why", "The other shop"}}, [&](ToolOutcome o) { out = o; });
    ASSERT_TRUE(runUntil([&] { return run->approval().has_value(); }));
    runFor(0.1);
    EXPECT_TRUE(shows(card, "Needs you"));
    EXPECT_TRUE(shows(card, "Go to other.test?"));
    for (const char* label : {"Don't Allow", "Allow on This Site", "Allow"})
        EXPECT_TRUE(hasButton(card, label)) << label;
    EXPECT_FALSE(hasButton(card, "Stop")) << "the controls give way to the card";
    EXPECT_TRUE(savePNG(card, "run-card-approval"));
    run->decide(false, false);
    ASSERT_TRUE(runUntil([&] { return out.has_value(); }));
    runFor(0.1);
    EXPECT_FALSE(shows(card, "Go to other.test?"));
    EXPECT_TRUE(shows(card, "Go to other.test")) << "the step stays, blocked";

    scripts["facts"] = {{"label", "Search"}, {"submit", true}, {"inForm", true}};
    scripts["fields"] = json::Json::array({json::Json::array({"Query", "mugs"})});
    out.reset();
    run->act("click", {{"ref", "e2"}}, [&](ToolOutcome o) { out = o; });
    ASSERT_TRUE(runUntil([&] { return run->approval().has_value(); }));
    runFor(0.1);
    EXPECT_TRUE(hasButton(card, "Allow"));
    EXPECT_FALSE(hasButton(card, "Allow on This Site")) << "a submit can't be allowed for the site";
    EXPECT_TRUE(shows(card, "This sends:"));
    EXPECT_TRUE(shows(card, "mugs"));
    run->stop();
    runFor(0.1);
    EXPECT_TRUE(shows(card, "Stopped"));
    EXPECT_TRUE(savePNG(card, "run-card-stopped"));
    frame->unset_child();
}

TEST_F(RunViews, glow_without_a_live_run_lets_clicks_through)
{
    auto& tab = webTab("https://shop.test/");
    AgentGlow glow(*window);
    Gtk::Overlay page;
    auto* body = Gtk::make_managed<Gtk::Label>("Page");
    body->set_size_request(400, 300);
    page.set_child(*body);
    page.add_overlay(glow.widget());
    page.add_overlay(*glow.upperWidget());
    glow.show(&tab);
    show(page);
    EXPECT_FALSE(glow.widget().get_visible()) << "nothing while the agent doesn't use the tab";
    tab.setAgentOwned(true);
    runFor(0.1);
    EXPECT_TRUE(glow.widget().get_visible());
    EXPECT_TRUE(shows(*glow.upperWidget(), "An AI agent is using this tab"));
    EXPECT_FALSE(glow.upperWidget()->get_can_target());
    EXPECT_FALSE(glow.widget().get_can_target());
    EXPECT_TRUE(shownButtons(*glow.upperWidget()).empty());
    EXPECT_TRUE(savePNG(page, "page-glow"));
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
    run->useTab(tab);
    tab.setAgentOwned(true);
    runFor(0.1);
    EXPECT_EQ(glow.running(), (IndicatorMotion{true, true, false}));
    EXPECT_TRUE(badge.turning());
    run->pause();
    runFor(0.05);
    EXPECT_EQ(glow.running(), (IndicatorMotion{true, false, false})) << "the arc holds while paused";
    EXPECT_FALSE(badge.turning());
    run->stop();
    runFor(0.05);
    EXPECT_EQ(glow.running(), IndicatorMotion{}) << "nothing moves once the run ended";
    EXPECT_FALSE(badge.turning());

    runs.start(session, "Again, without motion");
    auto still = runs.currentRun(*window);
    still->useTab(tab);
    tab.setAgentOwned(true);
    ScopedAnimations off(false);
    runFor(0.05);
    EXPECT_TRUE(glow.widget().get_visible());
    EXPECT_EQ(glow.running(), IndicatorMotion{}) << "the desktop turned animations off";
    EXPECT_FALSE(badge.turning());
    still->stop();
    frame->unset_child();
}

} // namespace
