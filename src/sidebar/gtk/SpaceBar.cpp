/*
 * Builds the strip of space buttons with its archive button and column menu, and keeps it matched
 * to the window model. Clicks change the Browser or its settings, or call a hook the application
 * has set; sync() then reads the model back into the space buttons and the archive popover, and
 * must be called after the model changes. The menu follows a separate path: the two settings
 * signals rebuild its model, and the button receives it at the first opening. The hooks are
 * statics shared by every bar, and the indicator hook is read only during construction, so it has
 * to be set before a bar is built.
 */
#include "sidebar/gtk/SpaceBar.h"

#include "model/Browser.h"

#include <sigc++/adaptors/track_obj.h>
#include "sidebar/ColumnMenuModel.h"
#include "sidebar/SidebarTexts.h"
#include "sidebar/gtk/SidebarIcons.h"
#include "ui/gtk/TooltipText.h"

#include <giomm/menu.h>
#include <gtkmm/label.h>

#include <set>

namespace vimek {

namespace {

// Holding the hook in a function-local static means it is constructed on first use, whichever of
// the setter or a bar comes first. The reference lets the setter replace it in place.
std::function<Gtk::Widget*(Browser&)>& indicatorFactory()
{
    static std::function<Gtk::Widget*(Browser&)> make;
    return make;
}

std::function<void(Browser&)>& arcImporter()
{
    static std::function<void(Browser&)> bring;
    return bring;
}

// The two functions work as a pair: rebuildMenu() offers a settings item only when both are set
// and hasSection accepts the section.
struct SettingsPaneHooks {
    std::function<void(Browser&, const std::string&)> show;
    std::function<bool(const std::string&)> hasSection;
};

SettingsPaneHooks& settingsPaneRequested()
{
    static SettingsPaneHooks hooks;
    return hooks;
}

void requestSettingsPane(Browser& browser, const std::string& section)
{
    if (auto& show = settingsPaneRequested().show)
        show(browser, section);
}

} // namespace

// A bar already built is not told of the change: it looks at the hook again at its next
// rebuildMenu(), when folded or layout changes.
void SpaceBar::setArcImporter(std::function<void(Browser&)> bring) { arcImporter() = std::move(bring); }

void SpaceBar::setSettingsPaneRequested(std::function<void(Browser&, const std::string& section)> show,
    std::function<bool(const std::string& section)> hasSection)
{
    settingsPaneRequested() = {std::move(show), std::move(hasSection)};
}

void SpaceBar::setIndicatorFactory(std::function<Gtk::Widget*(Browser&)> make) { indicatorFactory() = std::move(make); }

SpaceBar::SpaceBar(Browser& browser, BarOrientation orientation)
    : Gtk::Box(orientation == BarOrientation::Vertical ? Gtk::Orientation::VERTICAL : Gtk::Orientation::HORIZONTAL, 2)
    , m_browser(browser)
    , m_orientation(orientation)
    , m_spaces(orientation == BarOrientation::Vertical ? Gtk::Orientation::VERTICAL : Gtk::Orientation::HORIZONTAL, 2)
{
    add_css_class("vimek-space-bar");
    // Space buttons get a box of their own, so sync() can compare siblings without meeting the
    // other controls.
    append(m_spaces);
    m_newSpace.set_child(*makeSymbolImage("plus", 13));
    m_newSpace.add_css_class("flat");
    m_newSpace.add_css_class("vimek-icon-button");
    setTooltip(m_newSpace, "New space");
    setAccessibleLabel(m_newSpace, "New space");
    // A space made without a name opens the editor on itself.
    m_newSpace.signal_clicked().connect([this] { m_browser.addSpace(); });
    append(m_newSpace);
    // In a horizontal bar the spacer takes the spare width and pushes what follows to the trailing
    // end.
    if (orientation == BarOrientation::Horizontal) {
        m_spacer.set_hexpand(true);
        append(m_spacer);
    }
    if (auto& make = indicatorFactory())
        if (Gtk::Widget* indicator = make(browser))
            append(*indicator);
    m_archive.set_child(*makeSymbolImage("archivebox", 12));
    m_archive.add_css_class("flat");
    m_archive.add_css_class("vimek-icon-button");
    setTooltip(m_archive, "Archived tabs (" + shortcutLabel("⇧⌘A") + ")");
    setAccessibleLabel(m_archive, "Archived tabs");
    m_archive.signal_clicked().connect([this] { m_browser.setArchiveOpen(!m_browser.archiveOpen()); });
    append(m_archive);

    // The group's name "column" and these action names must match the "column." + item.action
    // strings made in rebuildMenu(); an item without a matching action would be insensitive.
    m_actions = Gio::SimpleActionGroup::create();
    m_actions->add_action("edit", [this] { m_browser.setEditingSpace(true); });
    m_actions->add_action("fold", [this] { foldOrUnfoldColumn(m_browser.settings()); });
    m_actions->add_action("layout", [this] { switchTabsLayout(m_browser.settings()); });
    m_actions->add_action("clear", [this] { m_browser.archiveTabs(); });
    m_actions->add_action("arc", [this] {
        if (auto& bring = arcImporter())
            bring(m_browser);
    });
    m_actions->add_action("downloads", [this] { requestSettingsPane(m_browser, "downloads"); });
    m_actions->add_action("settings", [this] { requestSettingsPane(m_browser, "general"); });
    insert_action_group("column", m_actions);
    m_more.set_icon_name(sidebarIconName("ellipsis"));
    m_more.set_has_frame(false);
    m_more.add_css_class("vimek-more");
    setAccessibleLabel(m_more, "More");
    setTooltip(m_more, "More");
    // The menu's popover is made when the menu first opens: a window's first frame has no
    // use for it, and making it costs as much as a screenful of tab rows.
    m_more.set_create_popup_func([this] { handMenuOver(); });
    rebuildMenu();
    append(m_more);
    // track_obj ties each slot to this bar's lifetime, so a settings change after the bar is
    // destroyed does not call into it.
    m_foldedChanged = browser.settings().changed("folded").connect(sigc::track_obj([this] { rebuildMenu(); }, *this));
    m_layoutChanged = browser.settings().changed("layout").connect(sigc::track_obj([this] { rebuildMenu(); }, *this));

    sync();
}

SpaceBar::~SpaceBar()
{
    // A popover attached with set_parent() is not a child the box releases itself; it has to be
    // detached before the box goes.
    if (m_archivePopover)
        m_archivePopover->unparent();
}

Gtk::Popover& SpaceBar::archivePopover()
{
    if (m_archivePopover)
        return *m_archivePopover;
    // Most windows never open the archive; its popover is made the first time they do.
    m_archivePopover = std::make_unique<Gtk::Popover>();
    Gtk::Popover& popover = *m_archivePopover;
    popover.set_parent(*this);
    popover.set_position(m_orientation == BarOrientation::Vertical ? Gtk::PositionType::RIGHT : Gtk::PositionType::TOP);
    // The panel is made again each time it opens, its search empty; a closed one leaves
    // nothing behind for screen readers to find.
    popover.signal_closed().connect([this] {
        // A popover dismissed by the user has to clear the model's flag too, or the next sync()
        // would find the archive still open and pop it up again.
        m_browser.setArchiveOpen(false);
        if (m_makeArchivePanel)
            m_archivePopover->unset_child();
    });
    return popover;
}

// Gives null for a space without a button. The pointer lasts until a sync() that finds the space
// gone.
SpaceButton* SpaceBar::button(const Uuid& spaceID) const
{
    auto it = m_buttons.find(spaceID);
    return it == m_buttons.end() ? nullptr : it->second.get();
}

// The name is given without the "column." prefix, since the group is asked directly.
void SpaceBar::activateMenuAction(const std::string& name) { m_actions->activate_action(name); }

void SpaceBar::rebuildMenu()
{
    auto menu = Gio::Menu::create();
    ColumnMenuFeatures features;
    features.bringArcOver = static_cast<bool>(arcImporter());
    const auto& settings = settingsPaneRequested();
    // The order of tests matters: calling an empty std::function throws, so hasSection is asked
    // only once it is known to be set. The next line relies on the same result, so "downloads" is
    // not offered without "general".
    features.settings = settings.show && settings.hasSection && settings.hasSection("general");
    features.downloadSettings = features.settings && settings.hasSection("downloads");
    for (const auto& section : columnMenuSections(m_browser.settings(), features)) {
        auto part = Gio::Menu::create();
        for (const auto& item : section)
            part->append(item.title, "column." + item.action);
        menu->append_section(part);
    }
    m_menuModel = menu;
    // A menu that has opened before takes the new items at once.
    if (m_menuHanded)
        handMenuOver();
}

void SpaceBar::handMenuOver()
{
    // The popup function can run at later openings too; an unchanged model is left in place, so
    // its popover is not made again.
    if (m_more.get_menu_model() == m_menuModel)
        return;
    m_menuHanded = true;
    m_more.set_menu_model(m_menuModel);
}

void SpaceBar::sync()
{
    const auto& spaces = m_browser.spaces();
    std::set<Uuid> keep;
    Gtk::Widget* previous = nullptr;
    for (size_t i = 0; i < spaces.size(); ++i) {
        // Indexing the map creates an empty slot for a new space, while a known one keeps its
        // button, and with it any open menu.
        auto& slot = m_buttons[spaces[i].id];
        if (!slot)
            slot = std::make_unique<SpaceButton>(m_browser, spaces[i], i);
        else
            slot->update(spaces[i], i);
        // A new button has no parent yet and is inserted after the previous one, or first when
        // previous is null. An existing one moves only if out of place: with A B C on show and C A
        // B in the model, C moves to the front, and A and B then already follow correctly.
        if (slot->get_parent() != &m_spaces)
            gtk_box_insert_child_after(m_spaces.gobj(), GTK_WIDGET(slot->gobj()), previous ? previous->gobj() : nullptr);
        else if (slot->get_prev_sibling() != previous)
            gtk_box_reorder_child_after(m_spaces.gobj(), GTK_WIDGET(slot->gobj()), previous ? previous->gobj() : nullptr);
        previous = slot.get();
        keep.insert(spaces[i].id);
    }
    for (auto it = m_buttons.begin(); it != m_buttons.end();) {
        if (!keep.contains(it->first)) {
            // The button leaves the box before erase() destroys it, and erase() hands back the
            // next valid iterator.
            m_spaces.remove(*it->second);
            it = m_buttons.erase(it);
        } else {
            ++it;
        }
    }
    // Without a panel to show, the button would open an empty popover.
    m_archive.set_visible(static_cast<bool>(m_makeArchivePanel));
    bool open = m_browser.archiveOpen();
    // The flag is tested first because archivePopover() creates the popover; a closed archive must
    // not cause that. The closing branch tests the pointer for the same reason.
    if (open && !archivePopover().get_visible()) {
        Gtk::Popover& popover = archivePopover();
        if (!popover.get_child()) {
            Gtk::Widget* panel = m_makeArchivePanel ? m_makeArchivePanel() : nullptr;
            if (!panel)
                panel = Gtk::make_managed<Gtk::Label>("No archived tabs yet");
            popover.set_child(*panel);
        }
        popover.popup();
    } else if (!open && m_archivePopover && m_archivePopover->get_visible()) {
        m_archivePopover->popdown();
    }
}

} // namespace vimek
