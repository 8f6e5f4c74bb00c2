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
#include <gtkmm/adjustment.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>
#include <gtkmm/separator.h>
#include <gtkmm/shortcutcontroller.h>

namespace vimek::gtk {

namespace {

constexpr int pageMaxWidth = 740;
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
    m_right.set_hexpand(true);
    append(m_right);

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
    padded->set_margin_start(44);
    padded->set_margin_end(44);
    padded->set_margin_top(36);
    padded->set_margin_bottom(36);
    padded->append(*m_page);
    m_pageScroll.set_child(*Gtk::make_managed<WidthLimit>(*padded, pageMaxWidth));
    m_pageScroll.get_vadjustment()->set_value(0);
}

void InAppSettings::closeSettings() { m_browser.closeSettings(); }

} // namespace vimek::gtk
