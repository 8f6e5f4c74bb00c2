#pragma once

#include "settings/PasswordSettings.h"

#include <gtkmm/box.h>
#include <gtkmm/entry.h>
#include <gtkmm/label.h>
#include <gtkmm/passwordentry.h>
#include <gtkmm/searchentry.h>

#include <filesystem>
#include <functional>
#include <optional>

namespace vimek {
class Browser;
}

namespace vimek::gtk {

class Row;
class Section;

// What the Passwords page needs of the desktop.
struct PasswordPageServices {
    Settings* settings = nullptr;
    WebsitePasswordStore* passwords = nullptr;
    OwnerCheck* ownerCheck = nullptr;
    Clipboard* clipboard = nullptr;
};

// The Passwords page over its model: the two switches, the sites that never save, and the
// saved logins with search, adding, Show, Copy, Delete and the CSV menu.
class PasswordSettingsView : public Gtk::Box {
public:
    PasswordSettingsView(Browser& window, const PasswordPageServices& services);
    ~PasswordSettingsView() override;

    PasswordSettings& model() { return m_model; }

private:
    void refresh();
    void rebuildList();
    Gtk::Widget& loginRow(const SavedLogin& login);
    void chooseImport();
    void chooseExport(std::function<void(std::optional<std::filesystem::path>)> answer);

    Browser& m_window;
    Settings& m_settings;
    PasswordSettings m_model;
    Section* m_saved = nullptr;
    Row* m_neverRow = nullptr;
    Gtk::SearchEntry m_search;
    Gtk::Box m_form {Gtk::Orientation::HORIZONTAL, 8};
    Gtk::Entry m_site;
    Gtk::Entry m_user;
    Gtk::PasswordEntry m_password;
    Gtk::Label m_result;
    Gtk::Label m_empty;
    Gtk::Box m_list {Gtk::Orientation::VERTICAL, 0};
    sigc::connection m_changed;
};

} // namespace vimek::gtk
