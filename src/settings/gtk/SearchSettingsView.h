#pragma once

#include "settings/SearchSettings.h"

#include <gtkmm/box.h>
#include <gtkmm/entry.h>
#include <gtkmm/label.h>

namespace vimek::gtk {

class Row;

// The Search page: the engine, whether suggestions are fetched, and the site shortcuts
// with their add form.
class SearchSettingsView : public Gtk::Box {
public:
    explicit SearchSettingsView(Settings& settings);
    ~SearchSettingsView() override;

private:
    void rebuildShortcuts();

    Settings& m_settings;
    SearchSettings m_model;
    Row* m_suggestRow = nullptr;
    Gtk::Box m_list {Gtk::Orientation::VERTICAL, 0};
    Gtk::Entry m_kw;
    Gtk::Entry m_name;
    Gtk::Entry m_url;
    // Why the last add was refused; hidden after a good one.
    Gtk::Label m_problem;
    sigc::connection m_engineChanged;
    sigc::connection m_shortcutsChanged;
};

} // namespace vimek::gtk
