#pragma once

#include "settings/DeveloperSettings.h"

#include <gtkmm/box.h>
#include <gtkmm/entry.h>
#include <gtkmm/label.h>

namespace vimek::gtk {

class Row;

// The Developer page: the agent server's switch, status and set-up texts, its port and
// permissions, its activity, and the developer options.
class DeveloperSettingsView : public Gtk::Box {
public:
    DeveloperSettingsView(Settings& settings, AgentServer& server, Clipboard* clipboard);
    ~DeveloperSettingsView() override;

private:
    void refresh();
    void commitPort();

    Settings& m_settings;
    AgentServer& m_server;
    DeveloperSettings m_model;
    Row* m_switchRow = nullptr;
    Row* m_blockedRow = nullptr;
    Gtk::Box m_agentParts {Gtk::Orientation::VERTICAL, 0};
    Gtk::Label m_command;
    Gtk::Label m_config;
    Gtk::Label m_copied;
    Gtk::Entry m_port;
    Gtk::Box m_activity {Gtk::Orientation::VERTICAL, 4};
    Gtk::Entry m_customUA;
    Gtk::Entry m_site;
    Gtk::Label m_siteNote;
    Gtk::Widget* m_clear = nullptr;
    std::vector<sigc::connection> m_connections;
};

} // namespace vimek::gtk
