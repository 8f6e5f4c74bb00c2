/*
 * Builds the Search page over its model: the engine choice, the suggestions switch, and the site
 * shortcuts with a form to add more. The engine and the switch are bound straight to their
 * settings keys, while shortcuts are added and removed through the model. The shortcut list is not
 * edited in place: a change of the stored shortcuts rebuilds it whole. That way edits made here
 * and in another window take the same path.
 */
#include "settings/gtk/SearchSettingsView.h"

#include "platform/Settings.h"
#include "settings/gtk/SettingBindings.h"
#include "ui/SymbolIcons.h"
#include "ui/gtk/Accessibility.h"
#include "ui/gtk/ChoiceWidget.h"
#include "ui/gtk/Row.h"
#include "ui/gtk/Section.h"
#include "ui/gtk/VimekButton.h"
#include "ui/gtk/VimekSwitch.h"
#include "ui/gtk/WrapBox.h"

#include <gtkmm/button.h>
#include <gtkmm/label.h>
#include <gtkmm/separator.h>

namespace vimek::gtk {

SearchSettingsView::SearchSettingsView(Settings& settings)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 22)
    , m_settings(settings)
    , m_model(settings)
{
    auto* search = Gtk::make_managed<Section>("Search");
    auto* engine = Gtk::make_managed<Choice<std::string>>(
        stringSetting(settings, "engine", "duckduckgo"), SearchSettings::engineChoices());
    engine->set_size_request(200, -1);
    setAccessibleLabel(*engine, "Search engine");
    search->addDivided(*Gtk::make_managed<Row>("Search engine", std::string("Used when what you type isn't an address."), *engine));
    auto* suggest = Gtk::make_managed<VimekSwitch>("", boolSetting(settings, "searchSuggestions", true));
    // The row already shows the title, so the switch's own label is hidden and the name is given
    // to the track for screen readers.
    suggest->label().set_visible(false);
    setAccessibleLabel(suggest->track(), "Search suggestions");
    m_suggestRow = Gtk::make_managed<Row>("Search suggestions", m_model.suggestionsHint(), *suggest);
    search->addDivided(*m_suggestRow);
    append(*search);

    auto* shortcuts = Gtk::make_managed<Section>("Site shortcuts", SearchSettings::shortcutsNote());
    shortcuts->add(m_list);
    // Keyword, name, address and Add; where the window is narrow the address goes on a line
    // of its own.
    auto* form = Gtk::make_managed<WrapBox>(8, 8);
    form->set_margin_top(9);
    form->set_margin_bottom(9);
    m_kw.set_placeholder_text("kw");
    m_kw.set_width_chars(5);
    setAccessibleLabel(m_kw, "Keyword");
    m_name.set_placeholder_text("Name");
    m_name.set_width_chars(10);
    setAccessibleLabel(m_name, "Name");
    m_url.set_placeholder_text("https://example.com/search?q=%s");
    m_url.set_hexpand(true);
    setAccessibleLabel(m_url, "Search address");
    auto* add = Gtk::make_managed<VimekButton>("Add");
    add->signal_clicked().connect([this] {
        // The model decides whether the entry is accepted. On a refusal the message is shown and
        // the three fields keep their text, so it can be corrected and sent again; they are
        // emptied after a successful add. The new line itself comes from the "siteShortcuts"
        // signal.
        auto result = m_model.add(m_kw.get_text(), m_name.get_text(), m_url.get_text());
        m_problem.set_text(shortcutAddMessage(result));
        m_problem.set_visible(result != ShortcutAdd::Added);
        if (result != ShortcutAdd::Added)
            return;
        m_kw.set_text("");
        m_name.set_text("");
        m_url.set_text("");
    });
    // The casts give the braced list one element type; without them the differing pointer types
    // could not form a list to loop over.
    for (Gtk::Widget* part : {static_cast<Gtk::Widget*>(&m_kw), static_cast<Gtk::Widget*>(&m_name),
             static_cast<Gtk::Widget*>(&m_url), static_cast<Gtk::Widget*>(add)})
        form->append(*part);
    shortcuts->add(*form);
    m_problem.set_xalign(0);
    m_problem.set_wrap(true);
    m_problem.add_css_class("error");
    m_problem.set_visible(false);
    shortcuts->add(m_problem);
    append(*shortcuts);

    // The suggestions hint depends on the chosen engine, so it is asked for again when the engine
    // changes.
    m_engineChanged = settings.changed("engine").connect([this] { m_suggestRow->setHint(m_model.suggestionsHint()); });
    // The list shows what is stored, changed here or in another window's page.
    m_shortcutsChanged = settings.changed("siteShortcuts").connect([this] { rebuildShortcuts(); });
    // The signal reports later changes, so the first fill has to be done by hand.
    rebuildShortcuts();
}

// The settings outlive the page and both slots capture it. A sigc::connection does not disconnect
// when it is destroyed, so this must be explicit.
SearchSettingsView::~SearchSettingsView()
{
    m_engineChanged.disconnect();
    m_shortcutsChanged.disconnect();
}

// Empties the list and fills it from the model. A shortcut adds two children, its line and a
// separator, so three shortcuts leave six children for the next call to remove.
void SearchSettingsView::rebuildShortcuts()
{
    while (auto* child = m_list.get_first_child())
        m_list.remove(*child);
    for (const auto& shortcut : m_model.shortcuts()) {
        auto* line = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
        line->set_margin_top(6);
        line->set_margin_bottom(6);
        auto* kw = Gtk::make_managed<Gtk::Label>(shortcut.kw);
        kw->add_css_class("monospace");
        // A size request is a minimum: keywords up to 48 pixels wide share a column, and a longer
        // one pushes its own line along.
        kw->set_size_request(48, -1);
        kw->set_xalign(0);
        auto* name = Gtk::make_managed<Gtk::Label>(shortcut.name);
        name->set_size_request(100, -1);
        name->set_xalign(0);
        auto* url = Gtk::make_managed<Gtk::Label>(shortcut.url);
        url->add_css_class("vimek-settings-row-hint");
        // Cutting in the middle keeps both the start and the end of a long address readable.
        url->set_ellipsize(Pango::EllipsizeMode::MIDDLE);
        url->set_xalign(0);
        url->set_hexpand(true);
        auto* remove = Gtk::make_managed<Gtk::Button>();
        remove->set_icon_name(iconNameForSymbol("minus.circle"));
        remove->set_has_frame(false);
        setAccessibleLabel(*remove, "Remove " + shortcut.kw);
        // The keyword is copied into the handler, since the loop's shortcut is gone by the time
        // the button is pressed. The model finds the entry by that keyword.
        remove->signal_clicked().connect([this, kw = shortcut.kw] { m_model.remove(kw); });
        for (Gtk::Widget* part : {static_cast<Gtk::Widget*>(kw), static_cast<Gtk::Widget*>(name),
                 static_cast<Gtk::Widget*>(url), static_cast<Gtk::Widget*>(remove)})
            line->append(*part);
        m_list.append(*line);
        m_list.append(*Gtk::make_managed<Gtk::Separator>());
    }
}

} // namespace vimek::gtk
