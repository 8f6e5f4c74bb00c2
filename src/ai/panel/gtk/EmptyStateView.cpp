/*
 * Shows a heading, an intro and a column of suggestion buttons chosen from the session's mode, the
 * number of included tabs and the kind of the active page. refresh() has to run again when one of
 * these changes. It sets both texts each time but rebuilds the buttons only for a different list.
 */
#include "ai/panel/gtk/EmptyStateView.h"

#include "ai/AISession.h"
#include "model/Browser.h"
#include "tab/Tab.h"
#include "ui/SymbolIcons.h"
#include "ui/gtk/Accessibility.h"
#include "ui/gtk/VimekButton.h"

#include <gtkmm/button.h>
#include <gtkmm/image.h>

namespace vimek::gtk {

EmptyStateView::EmptyStateView(Browser& browser, AISession& session)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 12)
    , m_browser(browser)
    , m_session(session)
{
    add_css_class("vimek-ai-empty");
    m_heading.add_css_class("vimek-ai-empty-heading");
    m_heading.set_xalign(0);
    m_heading.set_wrap(true);
    append(m_heading);
    m_intro.add_css_class("vimek-ai-empty-intro");
    m_intro.set_xalign(0);
    m_intro.set_wrap(true);
    append(m_intro);
    m_chips.set_margin_top(2);
    append(m_chips);
    refresh();
}

void EmptyStateView::refresh()
{
    const bool agent = m_session.agentMode();
    const auto included = m_session.includedTabs().size();
    auto* current = m_browser.activeTab();
    // With no active tab there is no URL to sort, so the kind is None.
    const auto kind = current ? pageKind(current->record().url) : PageKind::None;
    m_heading.set_text(emptyHeading(agent, included, kind));
    m_intro.set_text(emptyIntro(agent));
    const auto& list = suggestions(agent, included, kind);
    // Compares addresses, not contents. This relies on suggestions() handing back a reference to a
    // list that stays in place, since m_shown keeps only a pointer to it.
    if (&list == m_shown)
        return;
    m_shown = &list;
    while (auto* child = m_chips.get_first_child())
        m_chips.remove(*child);
    for (const auto& suggestion : list) {
        auto* chip = Gtk::make_managed<Gtk::Button>();
        chip->add_css_class("vimek-ai-suggestion");
        chip->set_halign(Gtk::Align::START);
        setPressStyle(*chip);
        auto* face = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 7);
        auto* symbol = Gtk::make_managed<Gtk::Image>();
        symbol->set_from_icon_name(iconNameForSymbol(suggestion.symbol));
        symbol->add_css_class("vimek-ai-accent");
        hideFromAccessibility(*symbol);
        face->append(*symbol);
        auto* title = Gtk::make_managed<Gtk::Label>(suggestion.title);
        title->set_single_line_mode(true);
        face->append(*title);
        chip->set_child(*face);
        setAccessibleLabel(*chip, suggestion.title);
        // The handler owns a copy of the prompt, so a click doesn't depend on the list.
        chip->signal_clicked().connect([this, prompt = suggestion.prompt] { m_session.send(prompt); });
        m_chips.append(*chip);
    }
}

} // namespace vimek::gtk
