/*
 * Shows saved logins and the settings around them, while the model holds the logins, the note and
 * the revealed state. Buttons and forms only call the model; its change signal leads to refresh(),
 * which redraws the title, hint, note and list from the model's current state. Typing in the
 * search field takes the shorter path and rebuilds only the list. Import and export pass through
 * file choosers that answer later, so their results arrive in callbacks.
 */
#include "settings/gtk/PasswordSettingsView.h"

#include "model/Browser.h"
#include "platform/PromptPresenter.h"
#include "settings/gtk/SettingBindings.h"
#include "sitetools/passwords/StrongPassword.h"
#include "ui/SymbolIcons.h"
#include "ui/gtk/Accessibility.h"
#include "ui/gtk/FocusRelease.h"
#include "ui/gtk/Row.h"
#include "ui/gtk/Section.h"
#include "ui/gtk/TooltipText.h"
#include "ui/gtk/VimekButton.h"
#include "ui/gtk/VimekSwitch.h"
#include "ui/gtk/WidgetWindow.h"

#include <giomm/file.h>
#include <glibmm/fileutils.h>
#include <gtkmm/button.h>
#include <gtkmm/filechoosernative.h>
#include <gtkmm/filefilter.h>
#include <gtkmm/image.h>
#include <gtkmm/menubutton.h>
#include <gtkmm/popover.h>
#include <gtkmm/dialog.h>
#include <gtkmm/separator.h>
#include <gtkmm/window.h>

#include <functional>

namespace vimek::gtk {

namespace {

// The name serves as both tooltip and accessible label; callers in a list replace the label with
// one that names the site, since many rows would otherwise read alike. The button is managed, so
// the caller has to put it in a container.
Gtk::Button& iconButton(const std::string& symbol, const std::string& name)
{
    auto* button = Gtk::make_managed<Gtk::Button>();
    button->set_icon_name(iconNameForSymbol(symbol));
    button->set_has_frame(false);
    setTooltip(*button, name);
    setAccessibleLabel(*button, name);
    return *button;
}

} // namespace

// The settings, passwords and owner check are dereferenced here, so these three pointers must not
// be null; the clipboard is handed on as it comes.
PasswordSettingsView::PasswordSettingsView(Browser& window, const PasswordPageServices& services)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 22)
    , m_window(window)
    , m_settings(*services.settings)
    , m_model(*services.settings, *services.passwords, *services.ownerCheck, services.clipboard)
{
    auto* top = Gtk::make_managed<Section>("Passwords",
        "Kept in your keyring, encrypted by the desktop. Vimek offers to save them when you sign in and fills them "
        "when you click a sign-in field.");
    auto* offer = Gtk::make_managed<VimekSwitch>("", boolSetting(m_settings, "offerToSavePasswords", true));
    // The Row shows the title, so the switch hides its own label and gives the name to the track
    // for screen readers.
    offer->label().set_visible(false);
    setAccessibleLabel(offer->track(), "Offer to save passwords");
    top->addDivided(*Gtk::make_managed<Row>("Offer to save passwords", std::nullopt, *offer));
    auto* ask = Gtk::make_managed<VimekSwitch>("", boolSetting(m_settings, "touchIDBeforeFilling", false));
    ask->label().set_visible(false);
    setAccessibleLabel(ask->track(), "Ask for your password before filling");
    top->addDivided(*Gtk::make_managed<Row>("Ask for your password before filling",
        std::string("Your login password, checked by this computer, before a saved login fills."), *ask));
    auto* clear = Gtk::make_managed<VimekButton>("Clear");
    // Nothing is redrawn here: the row's hint is read again from the model in refresh().
    clear->signal_clicked().connect([this] { m_model.clearNeverSave(); });
    m_neverRow = Gtk::make_managed<Row>("Sites that never save", m_model.neverSaveHint(), *clear);
    top->addDivided(*m_neverRow);
    append(*top);

    m_saved = Gtk::make_managed<Section>(m_model.savedTitle());
    auto* tools = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
    tools->set_margin_top(9);
    tools->set_margin_bottom(9);
    // The search entry of this GTK is no GtkEntry: its placeholder is a property.
    m_search.set_property("placeholder-text", Glib::ustring("Search sites and names"));
    setAccessibleLabel(m_search, "Search sites and names");
    m_search.set_hexpand(true);
    // GTK sends this signal a short moment after typing pauses, so the list isn't rebuilt for each
    // key.
    m_search.signal_search_changed().connect([this] { rebuildList(); });
    tools->append(m_search);
    auto& add = iconButton("plus", "Add a password");
    add.signal_clicked().connect([this] {
        // The button opens and closes the form. Closing it this way leaves typed text in place;
        // only a successful add clears the fields. Focus moves after the form is shown, because a
        // hidden field cannot take it.
        m_form.set_visible(!m_form.get_visible());
        if (m_form.get_visible())
            m_site.grab_focus();
    });
    tools->append(add);
    auto* more = Gtk::make_managed<Gtk::MenuButton>();
    more->set_label("More");
    setControlLabel(*more, "More");
    auto* menu = Gtk::make_managed<Gtk::Popover>();
    auto* items = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 2);
    auto* importItem = Gtk::make_managed<Gtk::Button>("Import from CSV…");
    auto* exportItem = Gtk::make_managed<Gtk::Button>("Export to CSV…");
    for (auto* item : {importItem, exportItem}) {
        item->set_has_frame(false);
        items->append(*item);
    }
    importItem->signal_clicked().connect([this, menu] {
        // The menu is closed first, so that it does not stay open behind the file chooser.
        menu->popdown();
        chooseImport();
    });
    exportItem->signal_clicked().connect([this, menu] {
        menu->popdown();
        // The model decides when a file is needed: it calls back with a function that takes the
        // chosen path, and only then does the chooser open.
        m_model.exportFile([this](auto answer) { chooseExport(std::move(answer)); });
    });
    menu->set_child(*items);
    more->set_popover(*menu);
    tools->append(*more);
    m_saved->add(*tools);

    m_site.set_placeholder_text("example.com");
    setAccessibleLabel(m_site, "Site");
    m_user.set_placeholder_text("Name or email");
    setAccessibleLabel(m_user, "Name or email");
    m_password.set_property("placeholder-text", Glib::ustring("Password"));
    setAccessibleLabel(m_password, "Password");
    m_password.set_hexpand(true);
    auto* generate = Gtk::make_managed<VimekButton>("Generate");
    // This only fills the field, replacing what was typed; nothing is saved until the login is
    // added.
    generate->signal_clicked().connect([this] { m_password.set_text(strongPassword()); });
    auto* addLogin = Gtk::make_managed<VimekButton>("Add");
    // Shared by the Add button and Return in the three fields. The model reports the outcome
    // through the callback, so the fields must not be cleared before it runs.
    auto addTyped = [this] {
        m_model.add(m_site.get_text(), m_user.get_text(), m_password.get_text(), [this](bool saved) {
            // A login the keyring refused keeps the form as it was; the note says why.
            if (!saved)
                return;
            m_site.set_text("");
            m_user.set_text("");
            m_password.set_text("");
            m_form.set_visible(false);
        });
    };
    addLogin->signal_clicked().connect(addTyped);
    // Return in any of the form's fields adds the login, as Add does.
    m_site.signal_activate().connect(addTyped);
    m_user.signal_activate().connect(addTyped);
    // GTK's password field has no C++ signal for Return; its own "activate" is the one.
    auto* onPassword = new std::function<void()>(addTyped);
    // The C callback receives a single pointer, so the function lives on the heap. GLib calls the
    // last lambda when the handler goes away with the field, and that deletes it. Neither lambda
    // may capture anything, as only then do they convert to plain C function pointers.
    g_signal_connect_data(m_password.gobj(), "activate",
        G_CALLBACK(+[](GtkPasswordEntry*, gpointer data) { (*static_cast<std::function<void()>*>(data))(); }),
        onPassword, +[](gpointer data, GClosure*) { delete static_cast<std::function<void()>*>(data); },
        GConnectFlags(0));
    m_form.append(m_site);
    m_form.append(m_user);
    m_form.append(m_password);
    m_form.append(*generate);
    m_form.append(*addLogin);
    m_form.set_margin_bottom(9);
    // The form starts closed; the plus button opens it.
    m_form.set_visible(false);
    m_saved->add(m_form);
    m_result.set_margin_bottom(6);
    showResult(m_result, "", false);
    m_saved->add(m_result);
    m_empty.add_css_class("vimek-settings-row-hint");
    m_empty.set_xalign(0);
    m_empty.set_wrap(true);
    m_empty.set_margin_top(10);
    m_empty.set_margin_bottom(10);
    m_saved->add(m_empty);
    m_saved->add(m_list);
    append(*m_saved);

    // Connected before reload(), so a change announced during the load or after it reaches the
    // page. The direct refresh() then draws the present state even if no signal has come yet.
    m_changed = m_model.changed().connect([this] { refresh(); });
    m_model.reload();
    refresh();
}

PasswordSettingsView::~PasswordSettingsView()
{
    // The handler captures the page, so it must not be called once the page is gone.
    m_changed.disconnect();
}

// Redraws each part that depends on the model, whichever of them changed. The search text is left
// alone, so the rebuilt list keeps its filter.
void PasswordSettingsView::refresh()
{
    m_saved->titleLabel().set_text(m_model.savedTitle());
    m_neverRow->setHint(m_model.neverSaveHint());
    showResult(m_result, m_model.note(), m_model.noteIsError());
    rebuildList();
}

void PasswordSettingsView::rebuildList()
{
    // The button just pressed may sit in a row about to be removed, so focus leaves the list
    // before its rows do.
    releaseFocusWithin(m_list);
    // Takes out the first child until none is left, separators included. The widgets are managed,
    // so the list was what kept them.
    while (auto* child = m_list.get_first_child())
        m_list.remove(*child);
    auto shown = m_model.shown(m_search.get_text());
    m_empty.set_text(m_model.emptyText());
    // The text waits for loaded(), so a list that is still loading isn't announced as empty. After
    // loading it appears both when nothing is saved and when a search matches nothing.
    m_empty.set_visible(m_model.loaded() && shown.empty());
    for (const auto& login : shown) {
        m_list.append(loginRow(login));
        m_list.append(*Gtk::make_managed<Gtk::Separator>());
    }
}

// Builds one row for the state of this moment; revealing or hiding a password shows only when
// rebuildList() makes the row anew. The button handlers each hold a copy of the login, because the
// reference belongs to the list built in rebuildList() and ends with it.
Gtk::Widget& PasswordSettingsView::loginRow(const SavedLogin& login)
{
    auto* row = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 10);
    row->set_margin_top(7);
    row->set_margin_bottom(7);
    auto* icon = Gtk::make_managed<Gtk::Image>();
    icon->set_from_icon_name(iconNameForSymbol("key.fill"));
    icon->add_css_class("vimek-settings-row-hint");
    hideFromAccessibility(*icon);
    row->append(*icon);
    auto* names = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 1);
    auto* host = Gtk::make_managed<Gtk::Label>(login.host);
    host->add_css_class("vimek-settings-row-title");
    host->set_xalign(0);
    auto* user = Gtk::make_managed<Gtk::Label>(login.user.empty() ? "(no name)" : login.user);
    user->add_css_class("vimek-settings-row-hint");
    user->set_xalign(0);
    names->append(*host);
    names->append(*user);
    names->set_hexpand(true);
    row->append(*names);
    // Empty unless the model has this login revealed. The same value decides whether the password
    // label exists and whether the button says Show or Hide, so the two always agree.
    auto revealed = m_model.revealed(login);
    if (revealed) {
        auto* password = Gtk::make_managed<Gtk::Label>(*revealed);
        password->add_css_class("monospace");
        password->set_selectable(true);
        row->append(*password);
    }
    auto* show = Gtk::make_managed<Gtk::Button>(revealed ? "Hide" : "Show");
    show->set_has_frame(false);
    setAccessibleLabel(*show, std::string(revealed ? "Hide" : "Show") + " password for " + login.host);
    show->signal_clicked().connect([this, login] { m_model.toggleReveal(login); });
    row->append(*show);
    auto& copy = iconButton("doc.on.doc", "Copy password");
    // Replaces the general label set by iconButton() with one such as "Copy password for
    // example.com"; the tooltip stays short.
    setAccessibleLabel(copy, "Copy password for " + login.host);
    copy.signal_clicked().connect([this, login] { m_model.copy(login); });
    row->append(copy);
    auto& remove = iconButton("trash", "Delete password");
    setAccessibleLabel(remove, "Delete password for " + login.host);
    remove.add_css_class("destructive-action");
    // Deleting waits for the prompt's answer: button 0 confirms, and any other answer leaves the
    // login as it is.
    remove.signal_clicked().connect([this, login] {
        PromptPresenter::shared().present(PasswordSettings::deletePrompt(login), m_window.window(),
            sigc::track_obj(
                [this, login](PromptResult answer) {
                    if (answer.button == 0)
                        m_model.remove(login);
                },
                *this));
    });
    row->append(remove);
    return *row;
}

// Opens the chooser and returns at once; the import happens in the response handler. The handler
// holds a reference to the chooser, which would otherwise be released at the end of this function
// while still on screen.
void PasswordSettingsView::chooseImport()
{
    auto chooser = Gtk::FileChooserNative::create("Import Passwords", Gtk::FileChooser::Action::OPEN, "Import", "Cancel");
    // Without a window around the page the chooser simply opens with no parent.
    if (auto* window = windowOf(*this))
        chooser->set_transient_for(*window);
    // A file is listed when it matches any one of the three rules, so a .csv file shows even if
    // the system gives it another type. The filter only narrows the list and says nothing about
    // the contents.
    auto filter = Gtk::FileFilter::create();
    filter->set_name("Password files (CSV or text)");
    filter->add_mime_type("text/csv");
    filter->add_mime_type("text/plain");
    filter->add_pattern("*.csv");
    chooser->add_filter(filter);
    // track_obj disconnects the handler when the page is destroyed, so a late response cannot
    // reach a page that is gone.
    chooser->signal_response().connect(sigc::track_obj(
        [this, chooser](int response) {
            auto file = chooser->get_file();
            chooser->hide();
            // Cancelling ends here without a note. So does a file with no local path, such as one
            // on a remote location, since the read below needs a path.
            if (response != Gtk::ResponseType::ACCEPT || !file || file->get_path().empty())
                return;
            try {
                // Reads the whole file into memory before the model parses it. A failed read
                // throws a Glib::Error, whose text goes to the model.
                m_model.importText(Glib::file_get_contents(file->get_path()));
            } catch (const Glib::Error& error) {
                m_model.importUnreadable(error.what());
            }
        },
        *this));
    chooser->show();
}

// Asks where to save and hands the path to the answer; the writing itself is not done here. Each
// response leads to exactly one call of the answer, with no path when there is nothing to write
// to.
void PasswordSettingsView::chooseExport(std::function<void(std::optional<std::filesystem::path>)> answer)
{
    auto chooser = Gtk::FileChooserNative::create("Export Passwords", Gtk::FileChooser::Action::SAVE, "Export", "Cancel");
    if (auto* window = windowOf(*this))
        chooser->set_transient_for(*window);
    chooser->set_modal(true);
    // Only a suggestion, which the user can change in the dialog.
    chooser->set_current_name("Vimek Passwords.csv");
    chooser->signal_response().connect(sigc::track_obj(
        [chooser, answer](int response) {
            auto file = chooser->get_file();
            chooser->hide();
            // Unlike the import, a cancelled export must still report back, so the model learns
            // that no file was chosen.
            if (response != Gtk::ResponseType::ACCEPT || !file || file->get_path().empty())
                return answer(std::nullopt);
            answer(std::filesystem::path(file->get_path()));
        },
        *this));
    chooser->show();
}

} // namespace vimek::gtk
