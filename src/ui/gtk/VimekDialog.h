#pragma once

#include "ui/DialogController.h"
#include "ui/gtk/FrameAnimator.h"

#include <gtkmm/box.h>
#include <gtkmm/button.h>

#include <functional>
#include <memory>

namespace vimek::gtk {

enum class Backdrop {
    Dimmed, // over a window: a dark layer that takes clicks and shakes the card
    None,   // in its own panel
};

// The modal card drawn from a prompt: icon, title, message, fields, an optional checkbox
// and the buttons. Return answers 0, Escape answers by the prompt's `cancel`, the first
// answer wins, and `done` receives it once the close motion has run.
class VimekDialog : public Gtk::Box {
public:
    VimekDialog(PromptContent promptContent, Backdrop backdrop, std::function<void(PromptResult)> done,
        TimeSource& time = mainLoopTime());
    ~VimekDialog() override;

    DialogController& controller() { return *m_controller; }
    Gtk::Box& card() { return m_card; }
    // The views of the prompt's parts, for keyboard focus and tests.
    const std::vector<Gtk::Widget*>& fields() const { return m_fields; }
    const std::vector<Gtk::Button*>& buttons() const { return m_buttons; }
    Gtk::Widget* checkbox() const { return m_checkbox; }

    // Gives the card the keyboard as it opens. A destructive question without fields opens
    // with the focus on its safe answer, so a Return pressed out of habit keeps what the
    // user has; any other opens on the card itself, where Return answers the default.
    void takeFocus();
    // The response to a click on the backdrop: the card shakes, or with motion reduced the
    // desktop's alert sound plays. It never answers.
    void shake();
    // Return and Escape as the dialog answers them; also for keys that reach the window
    // around it while nothing inside has the keyboard.
    bool handleKey(guint key);
    double nudge() const { return m_nudge.value(); }
    double shown() const { return m_shown.value(); }

protected:
    void snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot) override;

private:
    void build();
    void appear();
    // Moves the keyboard to the next (or previous) control of the card, round from the
    // last to the first.
    bool cycleFocus(bool forward);

    std::unique_ptr<DialogController> m_controller;
    Backdrop m_backdrop;
    TimeSource& m_time;
    Gtk::Box m_card;
    std::vector<Gtk::Widget*> m_fields;
    std::vector<Gtk::Button*> m_buttons;
    Gtk::Widget* m_checkbox = nullptr;
    FrameAnimator m_shown;
    FrameAnimator m_nudge;
    bool m_still = false;
    Timer m_focusTimer;
    Timer m_shakeTimers[2];
};

} // namespace vimek::gtk
