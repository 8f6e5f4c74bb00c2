#pragma once

#include "ui/DialogQueue.h"
#include "platform/TimeSource.h"
#include "platform/PromptPresenter.h"

#include <gtkmm/overlay.h>
#include <gtkmm/window.h>

#include <functional>
#include <map>

namespace vimek::gtk {

class VimekDialog;

// The prompt presenter of the running program. Over a window, the dialog lies on a dimmed
// layer above the window's content, one at a time per window; the app-modal form shows the
// card in a borderless panel of its own and holds every other window until the answer.
class WindowPromptPresenter final : public PromptPresenter {
public:
    explicit WindowPromptPresenter(TimeSource& time = mainLoopTime());
    ~WindowPromptPresenter() override;

    // The handle by which window models name `window`; the same one on every call. The
    // handle stops matching when the window is destroyed.
    WindowHandle handleFor(Gtk::Window& window);
    Gtk::Window* windowFor(WindowHandle handle) const;

    void present(PromptContent promptContent, std::optional<WindowHandle> window, PromptCallback done) override;
    PromptResult runModal(PromptContent promptContent) override;
    bool modalRunning() const override;
    void endModal() override;

    // The dialog on screen in a window, if any (for tests and accessibility checks).
    VimekDialog* dialogIn(WindowHandle handle) const;

    // The layer above a window's content where dialogs go. A window whose content is not
    // such a layer yet gets one around its content; none for a window without content.
    static Gtk::Overlay* dialogLayer(Gtk::Window& window);

    // Marks a window that only holds a page for the engine to draw: no dialog ever goes
    // there, even when it is the only visible window.
    static void keepPromptsAway(GtkWindow* window);

private:
    struct OnScreen;

    std::optional<WindowHandle> chooseWindow(std::optional<WindowHandle> requested);
    void show(WindowHandle handle, PromptContent promptContent, PromptCallback done);
    void finish(WindowHandle handle, PromptResult result);
    void windowGone(WindowHandle handle);

    TimeSource& m_time;
    std::uint64_t m_nextHandle = 1;
    std::map<WindowHandle, Gtk::Window*> m_windows;
    std::map<WindowHandle, std::unique_ptr<OnScreen>> m_onScreen;
    DialogQueue m_queue;
    // Ends the app-modal question on screen; empty while there is none.
    std::function<void()> m_endModal;
};

} // namespace vimek::gtk
