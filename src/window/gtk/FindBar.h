#pragma once

#include <sigc++/connection.h>

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/entry.h>
#include <gtkmm/label.h>

namespace vimek {
class Browser;
}

namespace vimek::gtk {

// The small bar over the top right of the page that searches its text: the field (bound
// to the window's findText), the "3 of 12" counter, previous and next, and close. Typing
// searches on every change; Return goes on, Shift+Return back, Escape closes the bar and
// gives the keyboard back to the page.
class FindBar final : public Gtk::Box {
public:
    explicit FindBar(Browser& browser);
    ~FindBar() override;
    // Shows, hides and fills the view as the window's state says. Its owner calls it
    // once the view is in the window; later changes call it by themselves.
    void sync();

    Gtk::Entry& field() { return m_field; }
    Glib::ustring counterText() const { return m_count.get_visible() ? m_count.get_text() : Glib::ustring(); }

private:
    void updateCounter();
    void close();
    void takeKeyboard();
    void reselectQuery();

    Browser& m_browser;
    Gtk::Entry m_field;
    Gtk::Label m_count;
    Gtk::Button m_previous;
    Gtk::Button m_next;
    Gtk::Button m_close;
    bool m_shown = false;
    // The field is being set from the model: its change is not the user's typing.
    bool m_syncing = false;
    sigc::connection m_browserChanged;
    sigc::connection m_statsChanged;
    sigc::connection m_focusRequested;
    // The kept query, shown selected, goes with the first key typed after reopening.
    bool m_replaceQuery = false;
};

// The counter's text: nothing for an empty query, "No match" after a miss, else "3 of 12"
// (nothing while the page has not been counted).
std::string findCounterText(const std::string& query, bool miss, int index, int total);

} // namespace vimek::gtk
