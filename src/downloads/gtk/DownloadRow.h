#pragma once

#include "downloads/DownloadTexts.h"
#include "downloads/Downloads.h"

#include <giomm/simpleactiongroup.h>
#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>
#include <gtkmm/popovermenu.h>
#include <gtkmm/progressbar.h>
#include <gtkmm/stack.h>

#include <functional>
#include <vector>

namespace vimek::gtk {

// What the rows ask of the rest of the program.
struct DownloadViewHooks {
    // A toast in the front window.
    std::function<void(const std::string&)> toast;
    std::function<void(const std::filesystem::path&)> showInFolder;
    std::function<void(const std::filesystem::path&)> openFile;
    std::function<void()> openDownloadsFolder;
};

// One download in the list: icon, name, progress or status, one action button, and a
// remove button under the pointer.
class DownloadRow final : public Gtk::Box {
public:
    DownloadRow(Downloads& downloads, const DownloadItem& item, const DownloadViewHooks& hooks);
    ~DownloadRow() override;

    const Uuid& id() const { return m_item.id; }
    void update(const DownloadItem& item);
    // Reads the running download's progress again (the list calls it twice a second).
    void refreshProgress();

    // The row's own operations, as its buttons and menu run them.
    void showInFolder();
    void openFile();
    void copyLink();
    Gtk::Button& actionButton() { return m_action; }
    Gtk::Button& removeButton() { return m_remove; }

private:
    void runAction();
    void rebuildMenu();
    void syncHover();

    Downloads& m_downloads;
    DownloadItem m_item;
    const DownloadViewHooks& m_hooks;
    bool m_hover = false;
    Gtk::Image m_icon;
    Gtk::Box m_details{Gtk::Orientation::VERTICAL, 3};
    Gtk::Label m_name;
    Gtk::ProgressBar m_progress;
    Gtk::Label m_size;
    Gtk::Label m_status;
    Gtk::Box m_spacer;
    Gtk::Button m_action;
    Gtk::Button m_remove;
    // Holds the remove button's place while it is hidden, so that the action button does
    // not move away under the pointer when the remove button shows.
    Gtk::Stack m_removeSlot;
    Gtk::Box m_removeGap;
    Glib::RefPtr<Gio::SimpleActionGroup> m_actions;
    Gtk::PopoverMenu m_menu;
    std::vector<DownloadMenuEntry> m_menuEntries;
};

} // namespace vimek::gtk
