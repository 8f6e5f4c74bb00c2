#pragma once

#include "downloads/extensions/ExtensionList.h"

#include <gtkmm/box.h>
#include <gtkmm/entry.h>
#include <gtkmm/label.h>

#include <memory>

namespace vimek::gtk {

class Section;
class VimekButton;

// The Extensions settings page: install from the Chrome Web Store or from disk, and the
// installed extensions with their Options and Remove buttons. It follows its ExtensionList.
class ExtensionSettingsView : public Gtk::Box {
public:
    ExtensionSettingsView(Extensions& extensions, std::function<Browser*()> frontWindow);
    ~ExtensionSettingsView() override;

    ExtensionList& list() { return m_list; }

private:
    void update();
    void rebuildRows();
    void choose(bool folder);

    ExtensionList m_list;
    Section* m_install = nullptr;
    Section* m_installed = nullptr;
    Gtk::Entry m_store;
    VimekButton* m_installButton = nullptr;
    Gtk::Label m_error;
    Gtk::Box m_rows{Gtk::Orientation::VERTICAL, 0};
    std::vector<std::string> m_shownIDs;
    sigc::connection m_changed;
};

} // namespace vimek::gtk
