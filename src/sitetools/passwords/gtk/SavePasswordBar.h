#pragma once

#include "model/PasswordPrompts.h"

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/label.h>

namespace vimek {
class Browser;
}

namespace vimek::gtk {

// Across the top of the page that sent a login: save it in the keyring ("Save", which
// Return chooses), "Not Now", or "Never for This Site" (not for an update).
class SavePasswordBar final : public Gtk::Box {
public:
    explicit SavePasswordBar(Browser& browser);

    // Shows the prompt, or hides the bar for none.
    void show(const std::optional<SavePrompt>& prompt);

    Gtk::Button& saveButton() { return m_save; }
    Gtk::Button& neverButton() { return m_never; }
    Glib::ustring headline() const { return m_headline.get_text(); }
    Glib::ustring detail() const { return m_detail.get_text(); }

private:
    Browser& m_browser;
    std::optional<SavePrompt> m_prompt;
    Gtk::Label m_headline;
    Gtk::Label m_detail;
    Gtk::Button m_never;
    Gtk::Button m_notNow;
    Gtk::Button m_save;
};

} // namespace vimek::gtk
