#pragma once

#include "agent/AgentRun.h"

#include <gtkmm/widget.h>

#include <functional>
#include <memory>
#include <string>

namespace vimek::gtk {

// What the cards on which a run waits for the user (its approval and its question) share:
// how they announce themselves, when they take the keyboard, and their Escape.

// Makes `card` an alert named `name`, so that a screen reader speaks it as it appears,
// wherever the keyboard is.
void announceAsAlert(Gtk::Widget& card, const std::string& name);

// Once `card` is on screen, gives the keyboard to `target` (the card or a control in it),
// but only from a user who is with the agent: one whose keyboard is nowhere yet, in the
// assistant panel that holds the card, or in the page of the run's own tab. Someone typing in another page or in the
// palette keeps the keyboard, so a reflexive key there answers nothing unread. A card
// answered before that is gone, and the pending work with it.
void takeKeyboardFromUserWithTheAgent(Gtk::Widget& card, Gtk::Widget& target, std::weak_ptr<AgentRun> run);

// Whether Return on the card itself, rather than on a control in it, is swallowed.
enum class CardReturn { Passes, AnswersNothing };

// Escape runs `dismiss`. The keys reach the card only while the keyboard is in it, which
// it is only when the user was with the agent.
void dismissOnEscape(Gtk::Widget& card, std::function<void()> dismiss, CardReturn onReturn);

// The keyboard held inside `holder`, whose card is about to be answered and removed. Once
// the card is gone, give() hands the keyboard back to where the card took it from, or,
// when that is gone or the card never took it, to `fallback`, so that the next key typed
// lands somewhere rather than nowhere. Nothing moves when the keyboard was elsewhere.
class KeyboardReturn {
public:
    explicit KeyboardReturn(Gtk::Widget& holder);
    ~KeyboardReturn();
    KeyboardReturn(const KeyboardReturn&) = delete;
    KeyboardReturn& operator=(const KeyboardReturn&) = delete;

    void give(Gtk::Widget* fallback);

private:
    GtkRoot* m_root = nullptr;
    GWeakRef m_before;
};

} // namespace vimek::gtk
