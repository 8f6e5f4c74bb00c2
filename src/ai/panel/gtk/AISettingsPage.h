#pragma once

#include "ai/AISkills.h"
#include "ai/AssistantServices.h"

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/entry.h>
#include <gtkmm/label.h>

#include <functional>
#include <string>
#include <vector>

namespace vimek {
class Browser;
}

namespace vimek::gtk {

class AISetupView;

// The AI page of the settings: the switch that turns AI on and, while it is on, the
// provider form, the agent's switches and its run log, what the assistant remembers and
// the user's own skills. With AI off only the first row shows; nothing stored is lost.
class AISettingsPage : public Gtk::Box {
public:
    AISettingsPage(Browser& window, const AssistantServices& services, std::function<void(const std::string&)> openURL);
    ~AISettingsPage() override;

    // The skills as the editor shows them (not normalised).
    const std::vector<AISkill>& editedSkills() const { return m_skills; }

private:
    void update();
    void showFacts();
    void showSkills();
    void skillsChanged();
    void remember();

    Browser& m_window;
    Settings& m_settings;
    AIMemory* m_memory;
    Gtk::Box m_whenOn{Gtk::Orientation::VERTICAL, 0};
    Gtk::Box m_memoryRows{Gtk::Orientation::VERTICAL, 0};
    Gtk::Box m_factRows{Gtk::Orientation::VERTICAL, 0};
    Gtk::Box m_entryRow{Gtk::Orientation::HORIZONTAL, 8};
    Gtk::Button* m_rememberButton = nullptr;
    Gtk::Button* m_forgetAll = nullptr;
    Gtk::Box m_skillRows{Gtk::Orientation::VERTICAL, 0};
    Gtk::Entry m_draft;
    Gtk::Label* m_memoryHint = nullptr;
    std::vector<AISkill> m_skills;
    std::vector<sigc::connection> m_connections;
};

} // namespace vimek::gtk
