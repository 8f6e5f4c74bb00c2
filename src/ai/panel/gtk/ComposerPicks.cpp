/*
 * Turns the field's text into rows of buttons. update() works out the matching skills and tabs,
 * boils them down to a list of strings, and rebuilds the rows through addRow() only when that list
 * differs from m_shown. A clicked row runs its action through afterClick, and the handlers of the
 * @ rows read m_input at that moment, so update() has to see each change of the text.
 */
#include "ai/panel/gtk/ComposerPicks.h"

#include "ai/AISession.h"
#include "ai/panel/ComposerLists.h"
#include "ai/panel/gtk/PanelMenu.h"
#include "model/Browser.h"
#include "platform/HostNames.h"
#include "sidebar/gtk/FaviconView.h"
#include "tab/Tab.h"
#include "ui/SymbolIcons.h"
#include "ui/gtk/Accessibility.h"

#include <gtkmm/button.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>

namespace vimek::gtk {

ComposerPicks::ComposerPicks(Browser& browser, AISession& session, std::function<void(const std::string&)> setText)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 1)
    , m_browser(browser)
    , m_session(session)
    , m_setText(std::move(setText))
{
    add_css_class("vimek-ai-picks");
    // Agrees with the empty m_shown: update() returns before set_visible() as long as there is
    // nothing to list.
    set_visible(false);
}

Gtk::Button& ComposerPicks::addRow(const std::string& symbol, const std::string& title, const std::string& detail,
    const std::string& name, std::function<void()> action)
{
    auto* button = Gtk::make_managed<Gtk::Button>();
    button->set_has_frame(false);
    button->add_css_class("vimek-ai-pick");
    auto* face = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
    if (!symbol.empty()) {
        auto* image = Gtk::make_managed<Gtk::Image>();
        image->set_from_icon_name(iconNameForSymbol(symbol));
        image->add_css_class("vimek-ai-accent");
        hideFromAccessibility(*image);
        face->append(*image);
    }
    auto* label = Gtk::make_managed<Gtk::Label>(title);
    label->set_single_line_mode(true);
    label->set_ellipsize(Pango::EllipsizeMode::END);
    label->set_xalign(0);
    label->add_css_class("vimek-ai-pick-title");
    face->append(*label);
    auto* more = Gtk::make_managed<Gtk::Label>(detail);
    more->set_single_line_mode(true);
    more->set_ellipsize(Pango::EllipsizeMode::END);
    more->set_hexpand(true);
    // Without a symbol the detail starts right after the title; with one it sits at the right
    // edge.
    more->set_xalign(symbol.empty() ? 0 : 1);
    more->add_css_class("vimek-ai-pick-detail");
    face->append(*more);
    button->set_child(*face);
    setAccessibleLabel(*button, name);
    // Hands over this box instead of the button, which the next rebuild removes.
    button->signal_clicked().connect([this, action = std::move(action)] { afterClick(*this, action); });
    append(*button);
    return *button;
}

void ComposerPicks::update(const std::string& input)
{
    // Stored ahead of the early return below: typing on can leave the same rows in place, and
    // their handlers still have to work on the newest text.
    m_input = input;
    const auto skills = skillSuggestions(m_browser.settings(), input);
    const auto query = mentionQuery(input);
    std::vector<Tab*> tabs;
    if (query)
        tabs = tabSuggestions(m_browser, m_session.includedTabs(), *query);

    std::vector<std::string> shown;
    for (const auto& skill : skills)
        shown.push_back("/" + skill.name);
    // Stands for the "All tabs" row, so a mention that matches no tab still differs from no
    // mention and the box shows.
    if (query)
        shown.emplace_back("@");
    for (auto* tab : tabs)
        shown.push_back(tab->record().id.string() + tab->displayTitle());
    if (shown == m_shown)
        return;
    m_shown = shown;
    while (auto* child = get_first_child())
        remove(*child);

    for (const auto& skill : skills) {
        const auto slash = "/" + skill.name;
        addRow("", slash, skill.prompt, slash, [this, slash] { m_setText(slash + " "); });
    }
    if (query) {
        addRow("square.stack", "All tabs in this space", "@all", "All tabs in this space", [this] {
            m_session.includeSpace();
            m_setText(dropMentionToken(m_input));
        });
        for (auto* tab : tabs) {
            // The handler keeps the id, as the tab may close before the click; then only the text
            // changes.
            const auto id = tab->record().id;
            auto& row = addRow("", tab->displayTitle(), displayHost(tab->record().url), tab->displayTitle(), [this, id] {
                if (auto* t = m_browser.tab(id))
                    m_session.includeTab(*t);
                m_setText(dropMentionToken(m_input));
            });
            auto* icon = Gtk::make_managed<FaviconView>(*tab, m_browser.settings(), 16);
            icon->set_size_request(14, 14);
            icon->set_valign(Gtk::Align::CENTER);
            hideFromAccessibility(*icon);
            // Puts the icon ahead of the title, in the box that addRow() made the button's child.
            if (auto* face = dynamic_cast<Gtk::Box*>(row.get_child()))
                face->prepend(*icon);
        }
    }
    set_visible(!shown.empty());
}

} // namespace vimek::gtk
