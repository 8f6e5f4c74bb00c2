#pragma once

#include "sitetools/boosts/Boosts.h"
#include "ui/gtk/VimekSwitch.h"

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/label.h>
#include <gtkmm/menubutton.h>
#include <gtkmm/scale.h>
#include <gtkmm/stack.h>
#include <gtkmm/textview.h>

#include <functional>
#include <memory>

namespace vimek::gtk {

// What the editor reaches beyond the store: the page it was opened for (gone: none) and the
// window's toasts.
struct BoostEditorHooks {
    // Runs a script in the tab the editor serves; does nothing once the tab is gone.
    std::function<void(const std::string&)> runInPage;
    std::function<void(const std::string&)> toast;
};

// The boost of one site, saved on every change and shown live in its tab.
class BoostEditor final : public Gtk::Box {
public:
    BoostEditor(Boosts& boosts, std::string site, BoostEditorHooks hooks);
    ~BoostEditor() override;

    const Boost& draft() const { return m_draft; }
    // Every change of the edited boost goes through here.
    void edit(const Boost& changed);

    void copyBoost();
    void pasteBoost(const std::optional<std::string>& text);
    void runNow();
    void reset();
    void removeBoost(const std::string& host);

    Gtk::Scale& sizeSlider() { return m_size; }
    Gtk::Button& resetButton() { return m_reset; }
    Gtk::TextView& cssEditor() { return m_css; }
    Gtk::TextView& scriptEditor() { return m_js; }
    SwitchTrack& onSwitch() { return m_on; }
    Gtk::Widget& controls() { return m_controls; }

private:
    void sync();
    void rebuildAllMenu();
    Gtk::Widget& codeEditor(Gtk::TextView& view, const char* placeholder, std::string Boost::*field);

    Boosts& m_boosts;
    std::string m_site;
    BoostEditorHooks m_hooks;
    Boost m_draft;
    int m_pane = 0;
    bool m_syncing = false;
    sigc::signal<void()> m_draftChanged;
    sigc::signal<void()> m_paneChanged;
    Gtk::Label m_status;
    SwitchTrack m_on;
    Gtk::Box m_controls{Gtk::Orientation::VERTICAL, 10};
    Gtk::Scale m_size;
    Gtk::Label m_sizeText;
    Gtk::Button m_reset;
    Gtk::Stack m_panes;
    Gtk::TextView m_css;
    Gtk::TextView m_js;
    Gtk::MenuButton m_all;
    sigc::connection m_storeChanged;
};

} // namespace vimek::gtk
