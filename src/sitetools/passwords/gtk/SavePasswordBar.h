#pragma once

#include "model/PasswordPrompts.h"
#include "ui/gtk/PageBar.h"

#include <optional>

namespace vimek {
class Browser;
}

namespace vimek::gtk {

// Across the top of the page that sent a login: save it in the keyring ("Save", which
// Return chooses), "Not Now", or "Never for This Site" (not for an update).
class SavePasswordBar final : public PageBar {
public:
    explicit SavePasswordBar(Browser& browser);

    // Shows the prompt, or hides the bar for none.
    void show(const std::optional<SavePrompt>& prompt);

    Gtk::Button& saveButton() { return m_save; }
    Gtk::Button& neverButton() { return m_never; }

private:
    Browser& m_browser;
    std::optional<SavePrompt> m_prompt;
    Gtk::Button m_never;
    Gtk::Button m_notNow;
    Gtk::Button m_save;
};

} // namespace vimek::gtk
