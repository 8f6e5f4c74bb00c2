#include "agent/server/gtk/OffscreenStage.h"

#include "tab/gtk/WebKitPage.h"
#include "ui/gtk/WindowPromptPresenter.h"

#include <gtk/gtk.h>

#include <memory>

namespace vimek {

namespace {

constexpr const char* stageKey = "vimek-offscreen-stage";

// One staged view. Both the view and the window are named by weak references: the tab may
// close, or the program close every window, while the stage is in use.
struct Stage {
    GWeakRef view;
    GWeakRef window;
    GWeakRef box;
    int users = 0;

    Stage(GtkWidget* v, GtkWidget* w, GtkWidget* b)
    {
        g_weak_ref_init(&view, v);
        g_weak_ref_init(&window, w);
        g_weak_ref_init(&box, b);
    }
    ~Stage()
    {
        g_weak_ref_clear(&view);
        g_weak_ref_clear(&window);
        g_weak_ref_clear(&box);
    }
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;
};

GtkWidget* viewOf(Page& page)
{
    auto* engine = dynamic_cast<WebKitPage*>(&page);
    return engine ? engine->widget() : nullptr;
}

// The stage that holds `view` right now, if any.
std::shared_ptr<Stage>* stageOf(GtkWidget* view)
{
    auto* stage = static_cast<std::shared_ptr<Stage>*>(g_object_get_data(G_OBJECT(view), stageKey));
    if (!stage)
        return nullptr;
    auto* box = static_cast<GtkWidget*>(g_weak_ref_get(&(*stage)->box));
    bool holds = box && gtk_widget_get_parent(view) == box;
    if (box)
        g_object_unref(box);
    return holds ? stage : nullptr;
}

void giveUp(const std::shared_ptr<Stage>& stage)
{
    if (--stage->users > 0)
        return;
    auto* view = static_cast<GtkWidget*>(g_weak_ref_get(&stage->view));
    auto* box = static_cast<GtkWidget*>(g_weak_ref_get(&stage->box));
    if (view) {
        // The data key goes first: it holds a reference to this stage.
        auto* stored = static_cast<std::shared_ptr<Stage>*>(g_object_get_data(G_OBJECT(view), stageKey));
        if (stored && stored->get() == stage.get())
            g_object_set_data(G_OBJECT(view), stageKey, nullptr);
        // The page keeps its own reference to the view, so taking it out never destroys
        // it. A view that a browser window took meanwhile stays where it is.
        if (box && gtk_widget_get_parent(view) == box)
            gtk_box_remove(GTK_BOX(box), view);
        g_object_unref(view);
    }
    if (box)
        g_object_unref(box);
    if (auto* window = static_cast<GtkWidget*>(g_weak_ref_get(&stage->window))) {
        gtk_window_destroy(GTK_WINDOW(window));
        g_object_unref(window);
    }
}

std::function<void()> releaseOf(std::shared_ptr<Stage> stage)
{
    ++stage->users;
    // Giving up twice must not close a stage that other calls still use.
    auto once = std::make_shared<bool>(false);
    return [stage = std::move(stage), once] {
        if (*once)
            return;
        *once = true;
        giveUp(stage);
    };
}

} // namespace

bool isPageStaged(Page& page)
{
    GtkWidget* view = viewOf(page);
    return view && stageOf(view);
}

void stagePageOffscreen(Page& page, std::function<void(std::function<void()> release)> ready)
{
    GtkWidget* view = viewOf(page);
    if (!view) {
        ready({});
        return;
    }
    if (auto* stage = stageOf(view)) {
        ready(releaseOf(*stage));
        return;
    }
    if (gtk_widget_get_parent(view)) {
        ready({});
        return;
    }
    GtkWidget* window = gtk_window_new();
    gtk_window_set_decorated(GTK_WINDOW(window), FALSE);
    gtk_window_set_default_size(GTK_WINDOW(window), offscreenStageWidth, offscreenStageHeight);
    gtk_widget_set_opacity(window, 0);
    gtk_widget_set_can_target(window, FALSE);
    gtk_window_set_title(GTK_WINDOW(window), "Vimek page stage");
    gtk::WindowPromptPresenter::keepPromptsAway(GTK_WINDOW(window));
    // A box, not the window itself, holds the view: a browser window that adopts the view
    // meanwhile takes it out of a box the ordinary way.
    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    gtk_widget_set_hexpand(view, TRUE);
    gtk_widget_set_vexpand(view, TRUE);
    gtk_box_append(GTK_BOX(box), view);
    gtk_window_set_child(GTK_WINDOW(window), box);
    // Shown without asking for the keyboard focus, which stays in the user's window.
    gtk_widget_set_visible(window, TRUE);

    auto stage = std::make_shared<Stage>(view, window, box);
    g_object_set_data_full(
        G_OBJECT(view), stageKey, new std::shared_ptr<Stage>(stage),
        +[](gpointer data) { delete static_cast<std::shared_ptr<Stage>*>(data); });
    ready(releaseOf(std::move(stage)));
}

} // namespace vimek
