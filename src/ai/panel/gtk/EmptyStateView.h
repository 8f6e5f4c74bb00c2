#pragma once

#include "ai/panel/EmptyStateText.h"

#include <gtkmm/box.h>
#include <gtkmm/label.h>

namespace vimek {
class AISession;
class Browser;
}

namespace vimek::gtk {

// The conversation's place before the first question: what it will be about, how it
// works, and suggestions for the page in front; a suggestion is sent as it is clicked.
class EmptyStateView : public Gtk::Box {
public:
    EmptyStateView(Browser& browser, AISession& session);

    // Reads the mode, the included tabs and the current tab again.
    void refresh();

private:
    Browser& m_browser;
    AISession& m_session;
    Gtk::Label m_heading;
    Gtk::Label m_intro;
    Gtk::Box m_chips{Gtk::Orientation::VERTICAL, 6};
    const std::vector<Suggestion>* m_shown = nullptr;
};

} // namespace vimek::gtk
