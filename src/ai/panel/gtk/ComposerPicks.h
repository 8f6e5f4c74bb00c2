#pragma once

#include <gtkmm/box.h>
#include <gtkmm/button.h>

#include <functional>
#include <string>
#include <vector>

namespace vimek {
class AISession;
class Browser;
}

namespace vimek::gtk {

// The pick lists above the composer's field: skills after a leading "/", tabs after an
// "@". A pick changes the session and then the field's text through `setText`.
class ComposerPicks : public Gtk::Box {
public:
    ComposerPicks(Browser& browser, AISession& session, std::function<void(const std::string&)> setText);

    // Shows the lists for the field's text (on every keystroke).
    void update(const std::string& input);

private:
    Gtk::Button& addRow(const std::string& symbol, const std::string& title, const std::string& detail,
        const std::string& name, std::function<void()> action);

    Browser& m_browser;
    AISession& m_session;
    std::function<void(const std::string&)> m_setText;
    std::vector<std::string> m_shown;
    std::string m_input;
};

} // namespace vimek::gtk
