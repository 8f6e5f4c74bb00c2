/*
 * Draws what goes along with the next question. QuoteChip lays a bar, the passage and a close
 * button in a row. ContextChips reads the session's included tabs and the tabs offered for adding,
 * compares them with m_shown, and on a difference rebuilds the chips and, through fillMenu(), the
 * add menu. The click handlers change only the session; the chips follow when refresh() is next
 * called.
 */
#include "ai/panel/gtk/ContextChips.h"

#include "ui/gtk/WidthFirst.h"

#include "ai/AISession.h"
#include "ai/panel/ComposerLists.h"
#include "ai/panel/gtk/PanelMenu.h"
#include "model/Browser.h"
#include "platform/HostNames.h"
#include "sidebar/gtk/FaviconView.h"
#include "tab/Tab.h"
#include "ui/SymbolIcons.h"
#include "ui/gtk/Accessibility.h"

#include <gtkmm/image.h>
#include <gtkmm/separator.h>

namespace vimek::gtk {

namespace {

// The tooltip is the same for each button, so `name` tells assistive tools what this one leaves
// out. The result is managed: the caller has to put it in a container, which then owns it.
Gtk::Button& leaveOutButton(const std::string& name)
{
    auto* button = Gtk::make_managed<Gtk::Button>();
    button->set_has_frame(false);
    button->add_css_class("vimek-ai-chip-close");
    auto* mark = Gtk::make_managed<Gtk::Image>();
    mark->set_from_icon_name(iconNameForSymbol("xmark"));
    mark->set_pixel_size(8);
    button->set_child(*mark);
    button->set_tooltip_text("Leave out");
    setAccessibleLabel(*button, name);
    return *button;
}

} // namespace

QuoteChip::QuoteChip(std::function<void()> remove)
    : Gtk::Box(Gtk::Orientation::HORIZONTAL, 7)
{
    add_css_class("vimek-ai-quote-chip");
    auto* bar = Gtk::make_managed<Gtk::Box>();
    bar->add_css_class("vimek-ai-quote-bar");
    bar->set_size_request(2, -1);
    append(*bar);
    m_text.add_css_class("vimek-ai-quote-chip-text");
    m_text.set_wrap(true);
    // The line limit works only together with wrapping and ellipsizing; a longer passage ends in
    // an ellipsis on its third line.
    m_text.set_lines(3);
    m_text.set_ellipsize(Pango::EllipsizeMode::END);
    m_text.set_xalign(0);
    m_text.set_hexpand(true);
    // Held width-first, off the baseline: beside the button a wrapping label would have the
    // chip ask for more height once it is given a width than it asked for without one, and
    // the panel's pages would then overlap.
    append(*Gtk::make_managed<WidthFirst>(m_text));
    auto& close = leaveOutButton("Remove the selection");
    close.set_valign(Gtk::Align::START);
    close.signal_clicked().connect(std::move(remove));
    append(close);
}

void QuoteChip::setText(const std::string& text)
{
    m_text.set_text(text);
}

ContextChips::ContextChips(Browser& browser, AISession& session)
    : m_browser(browser)
    , m_session(session)
{
    // EXTERNAL lets the row be wider than the view and still scroll, without a scrollbar.
    set_policy(Gtk::PolicyType::EXTERNAL, Gtk::PolicyType::NEVER);
    add_css_class("vimek-ai-chips");
    set_child(m_row);
    auto* plus = Gtk::make_managed<Gtk::Image>();
    plus->set_from_icon_name(iconNameForSymbol("plus"));
    plus->set_pixel_size(10);
    m_add.set_child(*plus);
    m_add.set_has_frame(false);
    m_add.set_tooltip_text("Add a tab (or type @)");
    setAccessibleLabel(m_add, "Add a Tab");
    m_menu.set_child(m_menuBox);
    m_menu.set_has_arrow(false);
    m_add.set_popover(m_menu);
    // The list built in refresh() holds at least "|", so it can't equal the empty m_shown and this
    // first call builds the row.
    refresh();
}

void ContextChips::refresh()
{
    const auto included = m_session.includedTabs();
    const auto candidates = addMenuTabs(m_browser, included);
    std::vector<std::string> shown;
    for (auto* tab : included)
        shown.push_back(tab->record().id.string() + tab->displayTitle() + tab->record().url);
    // Parts the two groups, so adding a tab shows up as a change: with A included and B offered
    // the list is A | B, and once B is included it is A B |.
    shown.emplace_back("|");
    for (auto* tab : candidates)
        shown.push_back(tab->record().id.string() + tab->displayTitle() + tab->record().url);
    if (shown == m_shown)
        return;
    m_shown = std::move(shown);

    // The chips are managed and go when removed; m_add is a member, so it survives and can be
    // appended again below.
    while (auto* child = m_row.get_first_child())
        m_row.remove(*child);
    for (auto* tab : included) {
        auto* chip = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 5);
        chip->add_css_class("vimek-ai-context-chip");
        auto* icon = Gtk::make_managed<FaviconView>(*tab, m_browser.settings(), 16);
        icon->set_size_request(13, 13);
        icon->set_valign(Gtk::Align::CENTER);
        hideFromAccessibility(*icon);
        chip->append(*icon);
        const auto title = tab->displayTitle();
        auto* label = Gtk::make_managed<Gtk::Label>(title.empty() ? displayHost(tab->record().url) : title);
        label->set_single_line_mode(true);
        label->set_ellipsize(Pango::EllipsizeMode::END);
        label->set_max_width_chars(16);
        label->set_xalign(0);
        chip->append(*label);
        auto& close = leaveOutButton("Leave out " + title);
        const auto id = tab->record().id;
        close.signal_clicked().connect([this, id] {
            afterClick(*this, [this, id] {
                if (auto* t = m_browser.tab(id))
                    m_session.toggleTab(*t);
            });
        });
        chip->append(close);
        m_row.append(*chip);
    }
    // With no tab to offer the add button stays out, so the row can end up empty and hasChips()
    // false.
    if (!candidates.empty()) {
        fillMenu();
        m_row.append(m_add);
    }
}

void ContextChips::fillMenu()
{
    clearMenu(m_menuBox);
    auto entry = [this](const std::string& title, std::function<void()> action) {
        addMenuEntry(m_menu, m_menuBox, title, std::move(action));
    };
    entry("All Tabs in This Space", [this] { m_session.includeSpace(); });
    addMenuDivider(m_menuBox);
    for (auto* tab : addMenuTabs(m_browser, m_session.includedTabs())) {
        const auto title = tab->displayTitle();
        const auto id = tab->record().id;
        // An untitled tab is listed by its whole URL here, while its chip shows what displayHost()
        // makes of it.
        entry(title.empty() ? tab->record().url : title, [this, id] {
            if (auto* t = m_browser.tab(id))
                m_session.toggleTab(*t);
        });
    }
}

} // namespace vimek::gtk
