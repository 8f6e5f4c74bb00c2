#include "ui/gtk/WindowPromptPresenter.h"

#include "ui/gtk/Theme.h"
#include "ui/gtk/TitleBarHold.h"
#include "ui/gtk/VimekDialog.h"

#include <glibmm/main.h>
#include <gtkmm/eventcontrollerkey.h>
#include <gtkmm/root.h>

#include <gtk/gtk.h>

#include <algorithm>

namespace vimek::gtk {

namespace {

constexpr const char* handleKey = "vimek-window-handle";
constexpr const char* layerClass = "vimek-dialog-layer";
constexpr const char* noPromptsKey = "vimek-no-prompts";

bool takesPrompts(Gtk::Window& window) { return !g_object_get_data(G_OBJECT(window.gobj()), noPromptsKey); }

constexpr const char* lastFocusKey = "vimek-last-window-focus";

// Menus and popovers take the keyboard while they are open and give it to some other
// control when they close. A question asked from a menu item must return the keyboard to
// where it was before the menu opened, so each window remembers the last focus it had
// outside its popovers.
void rememberWindowFocus(GtkWindow* window)
{
    auto* ref = g_new0(GWeakRef, 1);
    g_weak_ref_init(ref, nullptr);
    g_object_set_data_full(G_OBJECT(window), lastFocusKey, ref, +[](gpointer data) {
        g_weak_ref_clear(static_cast<GWeakRef*>(data));
        g_free(data);
    });
    g_signal_connect(window, "notify::focus-widget", G_CALLBACK(+[](GtkWindow* w, GParamSpec*, gpointer) {
        GtkWidget* focus = gtk_root_get_focus(GTK_ROOT(w));
        if (!focus || GTK_WIDGET(gtk_widget_get_native(focus)) != GTK_WIDGET(w))
            return;
        if (auto* ref = static_cast<GWeakRef*>(g_object_get_data(G_OBJECT(w), lastFocusKey)))
            g_weak_ref_set(ref, focus);
    }), nullptr);
}

// The control to give the keyboard back to once a question ends.
GtkWidget* focusToRestore(Gtk::Window& window)
{
    GtkWidget* focus = gtk_root_get_focus(GTK_ROOT(window.gobj()));
    if (focus && GTK_WIDGET(gtk_widget_get_native(focus)) == GTK_WIDGET(window.gobj()))
        return focus;
    auto* ref = static_cast<GWeakRef*>(g_object_get_data(G_OBJECT(window.gobj()), lastFocusKey));
    if (!ref)
        return focus;
    GObject* remembered = static_cast<GObject*>(g_weak_ref_get(ref));
    if (!remembered)
        return focus;
    // The window keeps the widget alive; the reference taken here is not needed.
    g_object_unref(remembered);
    return GTK_WIDGET(remembered);
}

// A key that asks the window for something rather than typing or moving within a control.
bool isCommandKey(guint key, Gdk::ModifierType state)
{
    const auto commandMods = Gdk::ModifierType::CONTROL_MASK | Gdk::ModifierType::ALT_MASK
        | Gdk::ModifierType::SUPER_MASK | Gdk::ModifierType::META_MASK;
    return (state & commandMods) != Gdk::ModifierType {} || (key >= GDK_KEY_F1 && key <= GDK_KEY_F35);
}

void answerLater(PromptCallback done, PromptResult result)
{
    Glib::signal_idle().connect_once([done = std::move(done), result = std::move(result)] {
        if (done)
            done(result);
    });
}

} // namespace

struct WindowPromptPresenter::OnScreen {
    VimekDialog* dialog = nullptr;
    Gtk::Overlay* layer = nullptr;
    // The widget that had keyboard focus before, watched so a destroyed one is not used.
    GtkWidget* focus = nullptr;
    PromptContent promptContent;
    PromptCallback done;
    // The window's content behind the card: it takes no focus, pointer or keys while the
    // card is up, so typing and Tab stay inside the card.
    Gtk::Widget* content = nullptr;
    bool contentFocus = true;
    bool contentTarget = true;
    Glib::RefPtr<Gtk::EventControllerKey> keyGuard;
    std::unique_ptr<TitleBarHold> titleBar;
    Gtk::Window* window = nullptr;
    sigc::connection withdrawn;

    void holdContent(Gtk::Window& owner, Gtk::Widget& behind, VimekDialog& card, Gtk::Widget& layer)
    {
        window = &owner;
        content = &behind;
        contentFocus = behind.get_can_focus();
        contentTarget = behind.get_can_target();
        behind.set_can_focus(false);
        // The window's own title bar stays outside the card, its window buttons working: the
        // card covers the rest, and its shade takes every press there.
        titleBar = std::make_unique<TitleBarHold>(behind, layer);
        card.set_margin_top(titleBar->height());
        if (titleBar->height() == 0)
            behind.set_can_target(false);
        // A key that arrives while the focus is still outside the card (a page that took
        // it back, a widget the content kept) is swallowed and the focus goes to the card.
        // Inside the card, a key with Control or Alt, or a function key, is a command: it
        // goes to the focused control and the card around it only (copying the message,
        // editing a field), never to the window's shortcuts, which would act behind the
        // question (Ctrl+W closing the very tab the card asks about).
        keyGuard = Gtk::EventControllerKey::create();
        keyGuard->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
        keyGuard->signal_key_pressed().connect(
            [this, &card, &owner](guint key, guint, Gdk::ModifierType state) {
                // A card already gone (its window closing) guards nothing.
                if (!card.gobj())
                    return false;
                auto* focus = owner.get_focus();
                if (focus && (focus == &card || focus->is_ancestor(card))) {
                    if (!isCommandKey(key, state))
                        return false;
                    for (Gtk::Widget* widget = focus; widget; widget = widget->get_parent()) {
                        if (gtk_event_controller_key_forward(keyGuard->gobj(), widget->gobj()) || widget == &card)
                            break;
                    }
                    return true;
                }
                card.grab_focus();
                // Return and Escape still answer, as they would with the focus inside.
                card.handleKey(key);
                return true;
            },
            false);
        owner.add_controller(keyGuard);
    }

    void releaseContent()
    {
        if (window && keyGuard)
            window->remove_controller(keyGuard);
        keyGuard.reset();
        titleBar.reset();
        if (content) {
            content->set_can_focus(contentFocus);
            content->set_can_target(contentTarget);
        }
        content = nullptr;
    }

    ~OnScreen()
    {
        if (focus)
            g_object_remove_weak_pointer(G_OBJECT(focus), reinterpret_cast<gpointer*>(&focus));
    }
};

WindowPromptPresenter::WindowPromptPresenter(TimeSource& time)
    : m_time(time)
{
}

WindowPromptPresenter::~WindowPromptPresenter() = default;

WindowHandle WindowPromptPresenter::handleFor(Gtk::Window& window)
{
    if (auto stored = reinterpret_cast<std::uintptr_t>(g_object_get_data(G_OBJECT(window.gobj()), handleKey)))
        return WindowHandle{stored};
    WindowHandle handle{m_nextHandle++};
    g_object_set_data(G_OBJECT(window.gobj()), handleKey, reinterpret_cast<gpointer>(std::uintptr_t(handle.value)));
    m_windows[handle] = &window;
    rememberWindowFocus(window.gobj());
    window.signal_destroy().connect(sigc::track_obj([this, handle] { windowGone(handle); }, window));
    return handle;
}

Gtk::Window* WindowPromptPresenter::windowFor(WindowHandle handle) const
{
    auto it = m_windows.find(handle);
    return it == m_windows.end() ? nullptr : it->second;
}

VimekDialog* WindowPromptPresenter::dialogIn(WindowHandle handle) const
{
    auto it = m_onScreen.find(handle);
    return it == m_onScreen.end() ? nullptr : it->second->dialog;
}

Gtk::Overlay* WindowPromptPresenter::dialogLayer(Gtk::Window& window)
{
    auto* child = window.get_child();
    if (!child)
        return nullptr;
    if (auto* overlay = dynamic_cast<Gtk::Overlay*>(child); overlay && overlay->has_css_class(layerClass))
        return overlay;
    // Move the content into a layer of its own. The window's content keeps its state: a
    // widget survives being moved while it holds a reference.
    child->reference();
    window.unset_child();
    auto* layer = Gtk::make_managed<Gtk::Overlay>();
    layer->add_css_class(layerClass);
    layer->set_child(*child);
    child->unreference();
    window.set_child(*layer);
    return layer;
}

void WindowPromptPresenter::keepPromptsAway(GtkWindow* window)
{
    g_object_set_data(G_OBJECT(window), noPromptsKey, GINT_TO_POINTER(1));
}

std::optional<WindowHandle> WindowPromptPresenter::chooseWindow(std::optional<WindowHandle> requested)
{
    if (requested && windowFor(*requested))
        return requested;
    // Else the key window, else the first visible window with content.
    auto toplevels = Gtk::Window::list_toplevels();
    for (auto* window : toplevels) {
        if (window->is_active() && window->get_visible() && window->get_child() && takesPrompts(*window))
            return handleFor(*window);
    }
    for (auto* window : toplevels) {
        if (window->get_visible() && window->get_child() && !window->get_modal() && takesPrompts(*window))
            return handleFor(*window);
    }
    return std::nullopt;
}

void WindowPromptPresenter::present(PromptContent promptContent, std::optional<WindowHandle> requested, PromptCallback done)
{
    auto handle = chooseWindow(requested);
    if (!handle) {
        answerLater(std::move(done), PromptResult::unshown(promptContent));
        return;
    }
    auto shared = std::make_shared<std::pair<PromptContent, PromptCallback>>(std::move(promptContent), std::move(done));
    m_queue.request(*handle,
        DialogQueue::Turn{
            [this, handle = *handle, shared] { show(handle, std::move(shared->first), std::move(shared->second)); },
            [shared] { answerLater(std::move(shared->second), PromptResult::unshown(shared->first)); },
        });
}

void WindowPromptPresenter::show(WindowHandle handle, PromptContent promptContent, PromptCallback done)
{
    auto* window = windowFor(handle);
    auto* layer = window ? dialogLayer(*window) : nullptr;
    bool withdrawn = promptContent.withdrawal && promptContent.withdrawal->withdrawn();
    if (!layer || withdrawn) {
        answerLater(std::move(done), PromptResult::unshown(promptContent));
        // Hand the window on without running the next turn inside this one.
        Glib::signal_idle().connect_once([this, handle] { m_queue.finished(handle); });
        return;
    }
    auto entry = std::make_unique<OnScreen>();
    entry->layer = layer;
    entry->promptContent = promptContent;
    entry->done = std::move(done);
    if (auto* focus = focusToRestore(*window)) {
        entry->focus = focus;
        g_object_add_weak_pointer(G_OBJECT(entry->focus), reinterpret_cast<gpointer*>(&entry->focus));
    }
    auto* dialog = Gtk::make_managed<VimekDialog>(std::move(promptContent), Backdrop::Dimmed,
        [this, handle](PromptResult result) { finish(handle, std::move(result)); }, m_time);
    themed(*dialog, schemeOf(*layer) == ColorScheme::Dark ? SchemeChoice::Dark : SchemeChoice::Light);
    entry->dialog = dialog;
    if (auto withdrawal = entry->promptContent.withdrawal) {
        // The asker took its question back: the card goes as if it had never been shown.
        OnScreen* shown = entry.get();
        entry->withdrawn = withdrawal->signal().connect([this, handle, shown] {
            auto it = m_onScreen.find(handle);
            if (it != m_onScreen.end() && it->second.get() == shown)
                finish(handle, PromptResult::unshown(shown->promptContent));
        });
    }
    m_onScreen[handle] = std::move(entry);
    layer->add_overlay(*dialog);
    if (auto* content = layer->get_child())
        m_onScreen[handle]->holdContent(*window, *content, *dialog, *layer);
    // Keyboard focus moves into the dialog so Return and Escape reach it at once.
    dialog->takeFocus();
}

void WindowPromptPresenter::finish(WindowHandle handle, PromptResult result)
{
    auto it = m_onScreen.find(handle);
    if (it == m_onScreen.end())
        return;
    std::unique_ptr<OnScreen> entry = std::move(it->second);
    m_onScreen.erase(it);
    entry->withdrawn.disconnect();
    entry->releaseContent();
    entry->layer->remove_overlay(*entry->dialog);
    if (entry->focus && gtk_widget_get_root(entry->focus))
        gtk_widget_grab_focus(entry->focus);
    // The caller hears its answer before the next dialog goes on screen.
    if (entry->done)
        entry->done(std::move(result));
    m_queue.finished(handle);
}

void WindowPromptPresenter::windowGone(WindowHandle handle)
{
    m_windows.erase(handle);
    if (auto it = m_onScreen.find(handle); it != m_onScreen.end()) {
        std::unique_ptr<OnScreen> entry = std::move(it->second);
        m_onScreen.erase(it);
        entry->withdrawn.disconnect();
        // The dialog goes with its window; its caller still gets the answer it handles for
        // a prompt that could not be shown.
        answerLater(std::move(entry->done), PromptResult::unshown(entry->promptContent));
    }
    m_queue.windowClosed(handle);
}

bool WindowPromptPresenter::modalRunning() const
{
    return bool(m_endModal);
}

void WindowPromptPresenter::endModal()
{
    // The question ends unanswered; runModal then returns the unshown answer.
    if (m_endModal)
        m_endModal();
}

PromptResult WindowPromptPresenter::runModal(PromptContent promptContent)
{
    PromptResult answer = PromptResult::unshown(promptContent);
    auto loop = Glib::MainLoop::create();
    bool answered = false;

    Gtk::Window* anchor = nullptr;
    auto toplevels = Gtk::Window::list_toplevels();
    for (auto* window : toplevels) {
        if (window->is_active() && window->get_visible())
            anchor = window;
    }
    if (!anchor) {
        for (auto* window : toplevels) {
            if (window->get_visible()) {
                anchor = window;
                break;
            }
        }
    }

    Gtk::Window panel;
    panel.set_decorated(false);
    panel.set_modal(true);
    panel.set_resizable(false);
    panel.add_css_class("vimek-modal-panel");
    if (anchor)
        panel.set_transient_for(*anchor);
    auto* dialog = Gtk::make_managed<VimekDialog>(std::move(promptContent), Backdrop::None,
        [&](PromptResult result) {
            answer = std::move(result);
            answered = true;
            loop->quit();
        },
        m_time);
    dialog->set_margin(40);
    themed(*dialog);
    panel.set_child(*dialog);
    panel.set_default_size(500, -1);
    panel.signal_close_request().connect(
        [&] {
            // Closing the panel by other means ends the session with the unshown answer.
            loop->quit();
            return true;
        },
        false);

    // GTK has no application-modal session: every other window stops taking input until
    // the answer, as the question must hold up the whole application. A window opened while
    // the question is up is held as well.
    std::vector<std::pair<Gtk::Window*, bool>> held;
    auto hold = [&](Gtk::Window* window) {
        if (window == &panel)
            return;
        for (auto& entry : held)
            if (entry.first == window)
                return;
        held.emplace_back(window, window->get_sensitive());
        window->set_sensitive(false);
    };
    for (auto* window : toplevels)
        hold(window);
    GListModel* windows = gtk_window_get_toplevels();
    struct Opened {
        std::function<void(Gtk::Window*)> hold;
    } opened{hold};
    auto onOpened = +[](GListModel* list, guint position, guint, guint added, gpointer data) {
        for (guint i = position; i < position + added; ++i) {
            auto* object = static_cast<GObject*>(g_list_model_get_item(list, i));
            if (GTK_IS_WINDOW(object))
                static_cast<Opened*>(data)->hold(Glib::wrap(GTK_WINDOW(object)));
            g_object_unref(object);
        }
    };
    const gulong watch = g_signal_connect(windows, "items-changed", G_CALLBACK(onOpened), &opened);
    // Return and Escape answer even while nothing inside the dialog has the keyboard (a
    // panel without a focusable first control opens with the focus on itself); keys the
    // dialog's own controls take never get here.
    auto keys = Gtk::EventControllerKey::create();
    keys->signal_key_pressed().connect(
        [dialog](guint key, guint, Gdk::ModifierType) { return dialog->handleKey(key); }, false);
    panel.add_controller(keys);
    m_endModal = [&] { loop->quit(); };
    // The panel opens with the keyboard on the card itself, as a card over a window does:
    // Return and Escape answer at once, Tab walks its controls, and the selectable message
    // is not where the focus (and its ring) lands first. A field still takes it a moment later.
    dialog->takeFocus();
    panel.present();
    if (!answered)
        loop->run();
    m_endModal = nullptr;
    g_signal_handler_disconnect(windows, watch);
    panel.hide();
    // A window closed meanwhile is not touched again.
    const auto remaining = Gtk::Window::list_toplevels();
    for (auto [window, sensitive] : held) {
        if (std::find(remaining.begin(), remaining.end(), window) != remaining.end())
            window->set_sensitive(sensitive);
    }
    panel.destroy();
    return answer;
}

} // namespace vimek::gtk
