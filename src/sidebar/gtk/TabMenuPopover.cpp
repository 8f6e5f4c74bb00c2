/*
 * Turns a tab's list of menu items into a GMenu with one action per command, and shows it in a
 * popover at a given point. Opening the menu rebuilds model and actions together, so the numbered
 * action names need to match only within one build. The browser is held weakly throughout, so
 * neither an open menu nor this object keeps it alive.
 */
#include "sidebar/gtk/TabMenuPopover.h"

#include "model/Browser.h"
#include "sidebar/TabMenuModel.h"

#include <giomm/simpleactiongroup.h>
#include <gtkmm/gestureclick.h>
#include <gtkmm/popovermenu.h>

#include <memory>

namespace vimek {

namespace {

struct Entry {
    TabMenuCommand command;
    std::optional<Uuid> argument;
};

void fill(const Glib::RefPtr<Gio::Menu>& menu, const std::vector<TabMenuItem>& items,
    const Glib::RefPtr<Gio::SimpleActionGroup>& group, Browser& browser, const Uuid& tabID, Gtk::Widget& widget,
    int& counter)
{
    // Dividers in a GMenu are section breaks: items between two of them form one section.
    auto section = Gio::Menu::create();
    // An empty section is dropped, so a leading, trailing or doubled divider adds nothing to the
    // menu.
    auto flush = [&] {
        if (section->get_n_items() > 0)
            menu->append_section(section);
        section = Gio::Menu::create();
    };
    for (const TabMenuItem& item : items) {
        if (item.kind == TabMenuItem::Kind::Divider) {
            flush();
            continue;
        }
        if (item.kind == TabMenuItem::Kind::Submenu) {
            auto sub = Gio::Menu::create();
            // The counter is shared with the submenu because its actions join the same group,
            // where a repeated name would replace the earlier action. An item, a submenu of two
            // and another item get i0, i1 and i2, then i3.
            fill(sub, item.children, group, browser, tabID, widget, counter);
            section->append_submenu(item.title, sub);
            continue;
        }
        std::string name = "i" + std::to_string(counter++);
        Entry entry{item.command, item.argument};
        std::weak_ptr<Browser> weak = browser.weak_from_this();
        // The action captures copies, since the item list is a temporary that is gone before a
        // click can arrive.
        auto action = group->add_action(name, [weak, tabID, entry] {
            auto b = weak.lock();
            if (!b)
                return;
            TabMenuServices services;
            services.copyText = [b](const std::string& text) { b->copyText(text); };
            runTabMenuCommand(*b, tabID, entry.command, entry.argument, services);
        });
        action->set_enabled(tabMenuCommandAvailable(item.command));
        section->append(item.title, "tabmenu." + name);
    }
    flush();
}

} // namespace

Glib::RefPtr<Gio::Menu> buildTabMenuModel(Gtk::Widget& widget, Browser& browser, const Uuid& tabID)
{
    auto menu = Gio::Menu::create();
    auto group = Gio::SimpleActionGroup::create();
    Tab* tab = browser.tab(tabID);
    // An unknown tab gives an empty menu, still with its group.
    if (tab) {
        int counter = 0;
        fill(menu, tabMenuItems(browser, *tab, {.splitView = true}), group, browser, tabID, widget, counter);
    }
    // Inserting under the same name replaces the group of the previous opening, whose numbers
    // started at i0 too.
    widget.insert_action_group("tabmenu", group);
    return menu;
}

TabMenuPopover::TabMenuPopover(Gtk::Widget& widget, Browser& browser, const Uuid& tabID, Clicks clicks)
    : m_widget(widget)
    , m_browser(browser.weak_from_this())
    , m_tabID(tabID)
{
    if (clicks == Clicks::FromList)
        return;
    auto click = Gtk::GestureClick::create();
    click->set_button(GDK_BUTTON_SECONDARY);
    click->signal_pressed().connect([this](int, double x, double y) { popupAt(x, y); });
    widget.add_controller(click);
}

TabMenuPopover::~TabMenuPopover()
{
    // A popover attached with set_parent() has to be detached by hand before it is destroyed.
    if (m_popover)
        m_popover->unparent();
}

void TabMenuPopover::showTab(const Uuid& tabID)
{
    m_tabID = tabID;
    // An open menu's actions still carry the previous tab's id, so it closes.
    if (m_popover)
        m_popover->popdown();
}

void TabMenuPopover::popupAt(double x, double y)
{
    auto b = m_browser.lock();
    if (!b)
        return;
    if (!m_popover) {
        m_popover = std::make_unique<Gtk::PopoverMenu>();
        m_popover->set_parent(m_widget);
        m_popover->set_has_arrow(false);
    }
    // The menu's actions go on the popover, not on the widget: a widget's own actions are
    // what screen readers offer as its named actions, and these numbered ones mean nothing
    // outside the menu.
    m_popover->set_menu_model(buildTabMenuModel(*m_popover, *b, m_tabID));
    m_popover->set_pointing_to(Gdk::Rectangle(static_cast<int>(x), static_cast<int>(y), 1, 1));
    m_popover->popup();
}

} // namespace vimek
