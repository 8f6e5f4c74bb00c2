#include "settings/gtk/InAppSettings.h"

#include "model/Browser.h"
#include "settings/SettingsSections.h"
#include "settings/gtk/WidthLimit.h"
#include "ui/SymbolIcons.h"
#include "ui/gtk/Accessibility.h"
#include "ui/gtk/BetaPill.h"
#include "ui/gtk/Theme.h"
#include "window/gtk/IconButton.h"

#include <glibmm/main.h>
#include <algorithm>
#include <gtkmm/adjustment.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>
#include <gtkmm/separator.h>
#include <gtkmm/shortcutcontroller.h>

namespace vimek::gtk {

namespace {

constexpr int pageMaxWidth = 740;
// Below this width for the page beside the list, the settings show one column at a time.
constexpr int pageMinWidthBesideList = 420;
// A little longer than the page area's cross-fade.
constexpr unsigned pageSwitchMilliseconds = 200;

} // namespace

InAppSettings::InAppSettings(Browser& browser, const SettingsPageTable& pages, const std::string& section)
    : Gtk::Box(Gtk::Orientation::HORIZONTAL, 0)
    , m_browser(browser)
    , m_pages(pages)
    , m_section(section)
{
    installTheme();
    add_css_class("vimek-settings");
    set_overflow(Gtk::Overflow::HIDDEN);
    set_hexpand(true);
    set_vexpand(true);

    // The left column: the title, the search field and the list of sections.
    m_left.set_size_request(220, -1);
    // The search field expands within the column; the column itself keeps its width.
    m_left.set_hexpand(false);
    m_left.set_margin_start(8);
    m_left.set_margin_end(8);
    auto* title = Gtk::make_managed<Gtk::Label>("Settings");
    title->add_css_class("vimek-settings-title");
    m_header.append(*title);
    m_header.append(*Gtk::make_managed<BetaPill>());
    m_header.set_margin_start(10);
    m_header.set_margin_end(10);
    m_header.set_margin_top(22);
    m_header.set_margin_bottom(10);
    m_left.append(m_header);

    auto* glass = Gtk::make_managed<Gtk::Image>();
    glass->set_from_icon_name(iconNameForSymbol("magnifyingglass"));
    m_searchRow.add_css_class("vimek-settings-search");
    m_searchRow.append(*glass);
    m_search.set_placeholder_text("Find a setting");
    m_search.set_has_frame(false);
    m_search.add_css_class("vimek-chromeless");
    m_search.set_hexpand(true);
    setAccessibleLabel(m_search, "Find a setting");
    m_search.signal_changed().connect([this] { setFilter(m_search.get_text()); });
    m_searchRow.append(m_search);
    m_searchRow.set_margin_start(10);
    m_searchRow.set_margin_end(10);
    m_searchRow.set_size_request(-1, 30);
    m_searchSurface.append(m_searchRow);
    m_searchSurface.set_margin_start(4);
    m_searchSurface.set_margin_end(4);
    m_searchSurface.set_margin_bottom(10);
    m_left.append(m_searchSurface);

    m_listScroll.set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::AUTOMATIC);
    m_listScroll.set_vexpand(true);
    m_listScroll.set_child(m_list);
    m_left.append(m_listScroll);
    append(m_left);

    auto* divider = Gtk::make_managed<Gtk::Separator>(Gtk::Orientation::VERTICAL);
    divider->add_css_class("vimek-settings-divider");
    append(*divider);
    m_divider = divider;

    // The right column: the page, and the close button over its top right corner.
    m_pageScroll.set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::AUTOMATIC);
    m_pageScroll.set_hexpand(true);
    m_pageScroll.set_vexpand(true);
    m_right.set_child(m_pageScroll);
    m_close = Gtk::make_managed<IconButton>("xmark", "Close Settings (Esc)", [this] { closeSettings(); }, 13);
    m_close->set_halign(Gtk::Align::END);
    m_close->set_valign(Gtk::Align::START);
    m_close->set_margin(14);
    m_right.add_overlay(*m_close);
    // Shown only while the page stands alone, in the corner the close button leaves free.
    m_back = Gtk::make_managed<IconButton>("chevron.backward", "All Settings", [this] { showListAlone(true); }, 13);
    m_back->set_halign(Gtk::Align::START);
    m_back->set_valign(Gtk::Align::START);
    m_back->set_margin(14);
    m_back->set_visible(false);
    m_right.add_overlay(*m_back);
    m_right.set_hexpand(true);
    append(m_right);
    // The columns are placed by this box itself (size_allocate_vfunc), side by side or one
    // at a time.
    set_layout_manager({});

    // Esc anywhere in the settings puts them away; the search field gives it up too.
    auto keys = Gtk::ShortcutController::create();
    keys->set_scope(Gtk::ShortcutScope::LOCAL);
    keys->add_shortcut(Gtk::Shortcut::create(Gtk::ShortcutTrigger::parse_string("Escape"),
        Gtk::CallbackAction::create([this](Gtk::Widget&, const Glib::VariantBase&) {
            closeSettings();
            return true;
        })));
    add_controller(keys);

    buildList();
    updateList();
    showPage();
    // The keyboard goes to the search field once the page is on screen: the page it
    // replaces lets the focus go only when the switch to this one is done.
    signal_map().connect([this] {
        m_focusWork = Glib::signal_timeout().connect([this] {
            if (!m_search.has_focus())
                m_search.grab_focus();
            return false;
        }, pageSwitchMilliseconds);
    });
}

InAppSettings::~InAppSettings() { m_focusWork.disconnect(); }

const SettingsPage* InAppSettings::pageFor(const std::string& id) const
{
    for (const auto& page : m_pages)
        if (page.id == id && page.make)
            return &page;
    return nullptr;
}

void InAppSettings::buildList()
{
    for (const auto& section : settingsSections()) {
        // A section whose page is not built yet stays out of the list.
        if (!pageFor(section.id))
            continue;
        auto* row = Gtk::make_managed<Gtk::Button>();
        row->add_css_class("vimek-settings-section-row");
        row->add_css_class("vimek-chromeless");
        auto* label = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 10);
        auto* icon = Gtk::make_managed<Gtk::Image>();
        icon->set_from_icon_name(iconNameForSymbol(section.symbol));
        label->append(*icon);
        auto* text = Gtk::make_managed<Gtk::Label>(section.title);
        text->set_xalign(0);
        text->set_hexpand(true);
        label->append(*text);
        row->set_child(*label);
        setAccessibleLabel(*row, section.title);
        std::string id = section.id;
        row->signal_clicked().connect([this, id] { selectSection(id); });
        m_list.append(*row);
        m_rows[section.id] = row;
    }
}

void InAppSettings::updateList()
{
    for (const auto& section : settingsSections()) {
        auto it = m_rows.find(section.id);
        if (it == m_rows.end())
            continue;
        Gtk::Button* row = it->second;
        row->set_visible(settingsSectionMatches(section, m_filter));
        if (section.id == m_section)
            row->add_css_class("vimek-selected");
        else
            row->remove_css_class("vimek-selected");
        gtk_accessible_update_state(GTK_ACCESSIBLE(row->gobj()), GTK_ACCESSIBLE_STATE_SELECTED,
            section.id == m_section ? TRUE : FALSE, -1);
    }
}

std::vector<std::string> InAppSettings::listedSections() const
{
    std::vector<std::string> ids;
    for (const auto& section : settingsSections()) {
        auto it = m_rows.find(section.id);
        if (it != m_rows.end() && it->second->get_visible())
            ids.push_back(section.id);
    }
    return ids;
}

Gtk::Button* InAppSettings::sectionRow(const std::string& id) const
{
    auto it = m_rows.find(id);
    return it == m_rows.end() ? nullptr : it->second;
}

void InAppSettings::selectSection(const std::string& id)
{
    // A row chosen in the list standing alone shows its page, the one shown already too.
    showListAlone(false);
    if (id == m_section)
        return;
    m_section = id;
    updateList();
    showPage();
}

void InAppSettings::setFilter(const std::string& text)
{
    if (text == m_filter)
        return;
    m_filter = text;
    if (m_search.get_text() != Glib::ustring(text))
        m_search.set_text(text);
    updateList();
}

void InAppSettings::showPage()
{
    // Any id that is not a section with a page of its own shows General.
    const SettingsPage* page = pageFor(m_section);
    if (!page || m_section.empty())
        page = pageFor("general");
    m_page = page ? page->make(m_browser) : nullptr;
    if (!m_page) {
        m_pageScroll.unset_child();
        return;
    }
    // A page that scrolls by itself (a list view that makes rows only for what is on
    // screen) takes the page area's scrolling as it is, and frames its rows itself.
    if (GTK_IS_SCROLLABLE(m_page->gobj())) {
        m_pageScroll.set_child(*m_page);
        m_pageScroll.get_vadjustment()->set_value(0);
        return;
    }
    auto* padded = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 0);
    padded->set_margin_top(36);
    padded->set_margin_bottom(36);
    padded->append(*m_page);
    // 44 points either side, which a narrow window takes down to 16 before the page narrows.
    m_pageScroll.set_child(*Gtk::make_managed<WidthLimit>(*padded, pageMaxWidth, 44, 16));
    m_pageScroll.get_vadjustment()->set_value(0);
}

void InAppSettings::closeSettings() { m_browser.closeSettings(); }

void InAppSettings::showListAlone(bool list)
{
    if (list == m_listAlone)
        return;
    m_listAlone = list;
    if (!m_oneColumn)
        return;
    showColumns();
    // The keyboard follows the column that takes the place of the other.
    if (list)
        m_search.grab_focus();
    else
        m_back->grab_focus();
}

void InAppSettings::showColumns()
{
    m_left.set_visible(!m_oneColumn || m_listAlone);
    m_divider->set_visible(!m_oneColumn);
    m_right.set_visible(!m_oneColumn || !m_listAlone);
    m_back->set_visible(m_oneColumn);
}

void InAppSettings::measureColumn(const Gtk::Widget& column, Measured& kept, Gtk::Orientation orientation) const
{
    // A column put away for the other still counts: the box measures what it would show.
    if (!column.get_visible())
        return;
    int ignored = 0;
    auto& [minimum, natural] = orientation == Gtk::Orientation::HORIZONTAL ? kept.width : kept.height;
    column.measure(orientation, -1, minimum, natural, ignored, ignored);
}

Gtk::SizeRequestMode InAppSettings::get_request_mode_vfunc() const { return Gtk::SizeRequestMode::CONSTANT_SIZE; }

void InAppSettings::measure_vfunc(Gtk::Orientation orientation, int, int& minimum, int& natural,
    int& minimumBaseline, int& naturalBaseline) const
{
    minimumBaseline = naturalBaseline = -1;
    measureColumn(m_left, m_leftSize, orientation);
    measureColumn(*m_divider, m_lineSize, orientation);
    measureColumn(m_right, m_rightSize, orientation);
    auto pick = [&](const Measured& m) { return orientation == Gtk::Orientation::HORIZONTAL ? m.width : m.height; };
    auto [leftMinimum, leftNatural] = pick(m_leftSize);
    auto [lineMinimum, lineNatural] = pick(m_lineSize);
    auto [rightMinimum, rightNatural] = pick(m_rightSize);
    if (orientation == Gtk::Orientation::HORIZONTAL) {
        // One column at a time is the least it needs; both side by side is what it likes.
        minimum = std::max(leftMinimum, rightMinimum);
        natural = leftNatural + lineNatural + std::max(rightNatural, pageMinWidthBesideList);
    } else {
        minimum = std::max({leftMinimum, lineMinimum, rightMinimum});
        natural = std::max({leftNatural, lineNatural, rightNatural});
    }
}

void InAppSettings::size_allocate_vfunc(int width, int height, int baseline)
{
    measureColumn(m_left, m_leftSize, Gtk::Orientation::HORIZONTAL);
    measureColumn(*m_divider, m_lineSize, Gtk::Orientation::HORIZONTAL);
    measureColumn(m_right, m_rightSize, Gtk::Orientation::HORIZONTAL);
    const int left = m_leftSize.width.second, line = m_lineSize.width.second;
    const bool oneColumn = width - left - line < std::max(m_rightSize.width.first, pageMinWidthBesideList);
    if (oneColumn != m_oneColumn) {
        m_oneColumn = oneColumn;
        // Showing and hiding ask for a new layout, which may not be asked for while this one
        // is made: the columns change right after it.
        Glib::signal_idle().connect_once(sigc::mem_fun(*this, &InAppSettings::showColumns), Glib::PRIORITY_HIGH_IDLE);
    }
    if (m_left.get_visible() && m_right.get_visible()) {
        // For the moment before one column goes, the list keeps its width and the page
        // its least, and what does not fit is cut off.
        const int leftWidth = left;
        m_left.size_allocate(Gtk::Allocation(0, 0, leftWidth, height), baseline);
        m_divider->size_allocate(Gtk::Allocation(leftWidth, 0, line, height), baseline);
        m_right.size_allocate(Gtk::Allocation(leftWidth + line, 0, std::max(m_rightSize.width.first, width - leftWidth - line), height), baseline);
    } else if (m_left.get_visible()) {
        m_left.size_allocate(Gtk::Allocation(0, 0, width, height), baseline);
    } else if (m_right.get_visible()) {
        m_right.size_allocate(Gtk::Allocation(0, 0, width, height), baseline);
    }
}

} // namespace vimek::gtk
