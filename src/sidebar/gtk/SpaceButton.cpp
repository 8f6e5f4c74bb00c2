/*
 * Draws one space and turns clicks, menu choices and dropped tabs into calls on the Browser. The
 * button keeps its own copy of the space, which the handlers and the dot's drawing read when they
 * run. It does not listen for model changes, so its owner must call update() after one, as
 * SpaceBar::sync() does.
 */
#include "sidebar/gtk/SpaceButton.h"

#include "model/Browser.h"
#include "model/RGB.h"
#include "sidebar/SidebarTexts.h"
#include "sidebar/TabDrop.h"
#include "sidebar/gtk/SidebarIcons.h"
#include "sidebar/gtk/TabDragAndDrop.h"
#include "ui/gtk/TooltipText.h"

#include <giomm/menu.h>
#include <gtkmm/gestureclick.h>

#include <numbers>

namespace vimek {

SpaceButton::SpaceButton(Browser& browser, const Space& space, size_t index)
    : m_browser(browser)
    , m_space(space)
    , m_index(index)
{
    add_css_class("flat");
    add_css_class("vimek-press");
    add_css_class("vimek-space-button");
    set_size_request(28, 28);
    m_icon.set_pixel_size(13);
    m_face.set_child(m_icon);
    m_dot.set_content_width(4);
    m_dot.set_content_height(4);
    m_dot.set_halign(Gtk::Align::CENTER);
    m_dot.set_valign(Gtk::Align::END);
    // The dot lies over the icon, so it lets pointer events through to the button.
    m_dot.set_can_target(false);
    // The colour is read at each draw, so update() only has to queue a redraw. At 4 by 4 the
    // circle has radius 2 around (2, 2).
    m_dot.set_draw_func([this](const Cairo::RefPtr<Cairo::Context>& cr, int w, int h) {
        RGB c = RGB::parseHex(m_space.color);
        cr->arc(w / 2.0, h / 2.0, std::min(w, h) / 2.0, 0, 2 * std::numbers::pi);
        cr->set_source_rgb(c.r, c.g, c.b);
        cr->fill();
    });
    m_face.add_overlay(m_dot);
    // The button is named after its space; its icon and colour dot only draw it.
    hideFromAccessibility(m_face);
    set_child(m_face);

    signal_clicked().connect([this] {
        if (m_browser.activeSpaceID() != m_space.id)
            m_browser.selectSpace(m_space.id);
    });

    m_actions = Gio::SimpleActionGroup::create();
    m_actions->add_action("edit", [this] {
        // The space is selected first because the sheet edits whichever space is active.
        m_browser.selectSpace(m_space.id);
        m_browser.setEditingSpace(true);
    });
    // The window model counts the tabs and asks over this button's own window.
    m_actions->add_action("delete", [this] { m_browser.confirmDeleteSpace(m_space.id); });
    insert_action_group("space", m_actions);
    auto right = Gtk::GestureClick::create();
    right->set_button(GDK_BUTTON_SECONDARY);
    right->signal_pressed().connect([this](int, double, double) {
        // Made on the first right click: most space buttons never show their menu.
        if (!m_menu) {
            m_menu = std::make_unique<Gtk::PopoverMenu>();
            m_menu->set_parent(*this);
            m_menu->set_has_arrow(false);
        }
        // The model is set at every right click, since spaces may have been added or removed since
        // the last one.
        m_menu->set_menu_model(menuModel());
        m_menu->popup();
    });
    add_controller(right);

    // The drop goes to this button's space, active or not.
    addTabDropTarget(*this, browser, [this](const std::string& text) {
        performSpaceDrop(m_browser, m_space.id, text);
    });
    update(space, index);
}

SpaceButton::~SpaceButton()
{
    // The menu was attached with set_parent(), so it must be detached before the button is
    // destroyed.
    if (m_menu)
        m_menu->unparent();
}

Glib::RefPtr<Gio::MenuModel> SpaceButton::menuModel()
{
    auto menu = Gio::Menu::create();
    menu->append("Edit Space…", "space.edit");
    // The last space of a window is never deleted from here.
    if (m_browser.spaces().size() >= 2)
        menu->append("Delete Space…", "space.delete");
    return menu;
}

void SpaceButton::update(const Space& space, size_t index)
{
    m_space = space;
    m_index = index;
    // Being active comes from the Browser, not from the space, so switching spaces calls for an
    // update of both the button left and the one entered.
    bool active = m_browser.activeSpaceID() == space.id;
    m_icon.set_from_icon_name(sidebarIconName(space.icon));
    if (active)
        add_css_class("selected");
    else
        remove_css_class("selected");
    m_dot.set_visible(!active);
    m_dot.queue_draw();
    setTooltip(*this, spaceButtonTooltip(space, index, active));
    setAccessibleLabel(*this, space.name + " space");
}

} // namespace vimek
