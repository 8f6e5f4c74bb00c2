#pragma once

#include "model/Space.h"

#include <giomm/simpleactiongroup.h>
#include <gtkmm/button.h>
#include <gtkmm/drawingarea.h>
#include <gtkmm/image.h>
#include <gtkmm/overlay.h>
#include <gtkmm/popovermenu.h>

#include <memory>

namespace vimek {

class Browser;

// One space's button in the space bar: its icon, a dot of its colour while inactive; a
// click switches to it, its menu edits or deletes it, and a tab dropped on it moves there.
class SpaceButton final : public Gtk::Button {
public:
    SpaceButton(Browser& browser, const Space& space, size_t index);
    ~SpaceButton() override;

    const Uuid& spaceID() const { return m_space.id; }
    // The icon-theme icon it shows now.
    std::string iconName() const { return m_icon.get_icon_name(); }
    void update(const Space& space, size_t index);
    // The context menu's items as they stand now (for tests).
    Glib::RefPtr<Gio::MenuModel> menuModel();

private:
    Browser& m_browser;
    Space m_space;
    size_t m_index = 0;
    Gtk::Overlay m_face;
    Gtk::Image m_icon;
    Gtk::DrawingArea m_dot;
    std::unique_ptr<Gtk::PopoverMenu> m_menu;
    Glib::RefPtr<Gio::SimpleActionGroup> m_actions;
};

} // namespace vimek
