#include "sidebar/gtk/StripFolder.h"

#include "model/Browser.h"
#include "sidebar/SidebarTexts.h"
#include "sidebar/gtk/SidebarIcons.h"
#include "ui/gtk/TooltipText.h"

#include <glibmm/variant.h>

#include <algorithm>

namespace vimek {

namespace {

constexpr int maxNameChars = 16;

} // namespace

StripFolder::StripFolder(Browser& browser, const TabFolder& folder)
    : Gtk::Box(Gtk::Orientation::HORIZONTAL, 0)
    , m_browser(browser)
    , m_folder(folder)
    , m_model(Gio::Menu::create())
    , m_menu(m_model)
    , m_actions(Gio::SimpleActionGroup::create())
{
    add_css_class("vimek-strip-folder");
    set_valign(Gtk::Align::CENTER);
    m_icon.set_from_icon_name(sidebarIconName("folder"));
    m_name.set_ellipsize(Pango::EllipsizeMode::END);
    m_name.set_max_width_chars(maxNameChars);
    m_name.set_single_line_mode(true);
    m_chevron.set_from_icon_name("pan-down-symbolic");
    m_face.append(m_icon);
    m_face.append(m_name);
    m_face.append(m_chevron);
    m_button.set_child(m_face);
    m_button.add_css_class("flat");
    m_button.set_size_request(-1, 30);
    m_button.signal_clicked().connect([this] { m_menu.popup(); });
    append(m_button);

    // The state names the current tab, so the menu shows which of its tabs that is.
    m_select = Gio::SimpleAction::create_radio_string("select", "");
    m_select->signal_activate().connect([this](const Glib::VariantBase& value) {
        choose(Glib::VariantBase::cast_dynamic<Glib::Variant<Glib::ustring>>(value).get());
    });
    m_actions->add_action(m_select);
    // The menu hangs from the box, not from the button inside it, so a click in the menu
    // never reaches the button on its way up.
    insert_action_group("stripfolder", m_actions);
    m_menu.set_parent(*this);
    m_menu.set_has_arrow(true);
    m_menu.set_position(Gtk::PositionType::BOTTOM);
    update(folder, {});
}

StripFolder::~StripFolder() { m_menu.unparent(); }

void StripFolder::choose(const Glib::ustring& tabID)
{
    auto id = Uuid::parse(tabID.raw());
    Tab* tab = id ? m_browser.tab(*id) : nullptr;
    // The tab may have gone while the menu was open: then there is nothing to select.
    if (tab)
        m_browser.selectTab(*tab);
    m_menu.popdown();
}

bool StripFolder::holds(const Uuid& tabID) const
{
    for (const auto& [id, title] : m_listed)
        if (id == tabID)
            return true;
    return false;
}

void StripFolder::update(const TabFolder& folder, const std::vector<Tab*>& tabs)
{
    m_folder = folder;
    m_name.set_text(folder.name);
    // The row gives its buttons only the width they must have, so the name asks for its
    // whole length up to the most it may take.
    m_name.set_width_chars(std::min<int>(Glib::ustring(folder.name).size(), maxNameChars));
    setAccessibleLabel(m_button, folder.name);
    // The open menu reads as the folder it lists, not as the toolkit's class name.
    setAccessibleLabel(m_menu, folder.name);
    std::vector<std::pair<Uuid, std::string>> listed;
    for (Tab* t : tabs)
        listed.emplace_back(t->id(), rowTitle(*t));
    if (listed != m_listed) {
        m_listed = std::move(listed);
        m_model->remove_all();
        for (const auto& [id, title] : m_listed) {
            auto item = Gio::MenuItem::create(title, "");
            item->set_action_and_target("stripfolder.select", Glib::Variant<Glib::ustring>::create(id.string()));
            m_model->append_item(item);
        }
    }
    std::string count = std::to_string(m_listed.size()) + (m_listed.size() == 1 ? " tab" : " tabs");
    setTooltip(m_button, folder.name + "\n" + count);

    Tab* current = m_browser.activeTab();
    bool inside = current && holds(current->id());
    m_select->change_state(Glib::Variant<Glib::ustring>::create(inside ? current->id().string() : ""));
    if (inside)
        m_button.add_css_class("selected");
    else
        m_button.remove_css_class("selected");
}

} // namespace vimek
