#pragma once

#include "sidebar/gtk/SpaceButton.h"

#include <giomm/menu.h>
#include <giomm/simpleactiongroup.h>
#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/menubutton.h>
#include <gtkmm/popover.h>

#include <functional>
#include <map>
#include <memory>

namespace vimek {

class Browser;

enum class BarOrientation { Horizontal, Vertical };

// The foot of the column (and the trailing end of the strip): one button per space, New
// space, the archive button and the column menu, with the archive popover.
class SpaceBar final : public Gtk::Box {
public:
    SpaceBar(Browser& browser, BarOrientation orientation);
    ~SpaceBar() override;

    void sync();

    SpaceButton* button(const Uuid& spaceID) const;
    Gtk::Button& newSpaceButton() { return m_newSpace; }
    Gtk::Button& archiveButton() { return m_archive; }
    // The archive's popover, made when the archive first opens (or when asked for here).
    Gtk::Popover& archivePopover();
    Glib::RefPtr<Gio::MenuModel> columnMenu() const { return m_menuModel; }
    // Runs one of the column menu's actions by name (for tests and keyboard users).
    void activateMenuAction(const std::string& name);

    // The archive popover shows the window's archive panel, which the root view makes.
    void setArchivePanelFactory(std::function<Gtk::Widget*()> make)
    {
        m_makeArchivePanel = std::move(make);
        sync();
    }

    // Indicators other subsystems put in every space bar (the downloads ring), made for
    // each bar as it is built, before the archive button. The application sets it once.
    static void setIndicatorFactory(std::function<Gtk::Widget*(Browser&)> make);
    // The column menu's "Bring Arc Over", shown once the application provides it.
    static void setArcImporter(std::function<void(Browser&)> bring);
    // The column menu's "Settings…" and "Downloads…": shows the settings at a section. The
    // second function says whether the settings page has that section.
    static void setSettingsPaneRequested(std::function<void(Browser&, const std::string& section)> show,
        std::function<bool(const std::string& section)> hasSection);

private:
    void rebuildMenu();
    // Gives the menu button the menu as it stands now.
    void handMenuOver();

    Browser& m_browser;
    BarOrientation m_orientation;
    std::map<Uuid, std::unique_ptr<SpaceButton>> m_buttons;
    Gtk::Box m_spaces;
    Gtk::Button m_newSpace;
    Gtk::Box m_spacer;
    Gtk::Button m_archive;
    Gtk::MenuButton m_more;
    Glib::RefPtr<Gio::Menu> m_menuModel;
    bool m_menuHanded = false;
    Glib::RefPtr<Gio::SimpleActionGroup> m_actions;
    std::unique_ptr<Gtk::Popover> m_archivePopover;
    std::function<Gtk::Widget*()> m_makeArchivePanel;
    sigc::connection m_foldedChanged;
    sigc::connection m_layoutChanged;
};

} // namespace vimek
