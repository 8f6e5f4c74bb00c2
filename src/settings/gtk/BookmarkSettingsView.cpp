/*
 * Keeps a list of bookmark rows in step with the store while the user edits those same rows. A
 * store change reaches storeChanged(), which queues syncTree() or marks the tree stale; syncTree()
 * compares the new rows with m_treeRows and splices the difference into m_treeIds, and the list
 * answers through bindRow() and unbindRow(). Edits travel the other way, from a row through the
 * rename timer to the model. m_treeRows and m_treeIds must match position for position, and
 * syncTree() is the one place that updates them.
 */
#include "settings/gtk/BookmarkSettingsView.h"

#include "settings/gtk/BookmarkTreeRowView.h"

#include "downloads/gtk/DownloadDesktop.h"
#include "library/Bookmarks.h"
#include "model/Browser.h"
#include "platform/Paths.h"
#include "ui/SymbolIcons.h"
#include "ui/gtk/Accessibility.h"
#include "ui/gtk/Row.h"
#include "ui/gtk/Section.h"
#include "ui/gtk/VimekSwitch.h"
#include "ui/gtk/WidgetWindow.h"

#include <giomm/menu.h>
#include <glibmm/main.h>
#include <giomm/simpleactiongroup.h>
#include <gtkmm/button.h>
#include <gtkmm/filechoosernative.h>
#include <gtkmm/filefilter.h>
#include <gtkmm/image.h>
#include <gtkmm/listitem.h>
#include <gtkmm/menubutton.h>
#include <gtkmm/noselection.h>
#include <gtkmm/separator.h>
#include <gtkmm/window.h>
#include <gtkmm/dialog.h>

namespace vimek::gtk {

namespace {

// Runs an open dialog for the window and hands over the chosen file; nothing on Cancel.
void chooseFileToOpen(Gtk::Window* parent, Glib::RefPtr<Gtk::FileChooserNative> chooser,
    std::function<void(std::filesystem::path)> chosen)
{
    if (parent)
        chooser->set_transient_for(*parent);
    chooser->set_modal(true);
    // The dialog keeps itself alive through its own handler until it is answered.
    chooser->signal_response().connect([chooser, chosen = std::move(chosen)](int response) mutable {
        // Stays empty on any response other than ACCEPT, and when the dialog returns no file, so
        // the callback is then not called.
        std::optional<std::filesystem::path> path;
        if (response == Gtk::ResponseType::ACCEPT)
            if (auto file = chooser->get_file())
                path = std::filesystem::path(file->get_path());
        // The handler holds a reference to the dialog that holds the handler, and the reset below
        // breaks that cycle. It may destroy the dialog together with this handler and its
        // captures, so the callback is moved into a local first and only locals are used
        // afterwards.
        auto done = std::move(chosen);
        chooser->hide();
        chooser.reset();
        if (path)
            done(*path);
    });
    chooser->show();
}

} // namespace

// Builds both sections first and connects the store and note signals after them, then fills the
// page through showNote() and syncTree(). Those two need m_tree, m_treeIds and the list to exist.
BookmarkSettingsView::BookmarkSettingsView(Browser& browser, Bookmarks& bookmarks)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 24)
    , m_browser(browser)
    , m_bookmarks(bookmarks)
    , m_model(bookmarks, browser.settings(), PromptPresenter::shared(), browser.window())
{
    add_css_class("vimek-bookmark-settings");

    auto* general = Gtk::make_managed<Section>("Bookmarks",
        std::string("Ctrl+D bookmarks the page you're on. The top level is the bookmarks bar."));
    // The setting can also change outside this page, for example by the shortcut. Its signal is
    // passed on through m_barSignal, which the switch's binding takes as its change signal.
    m_barChanged = browser.settings().changed("showBookmarksBar").connect([this] { m_barSignal.emit(); });
    auto* bar = Gtk::make_managed<VimekSwitch>("Show the bookmarks bar",
        Binding<bool>{[this] { return m_model.bar(); }, [this](const bool& on) { m_model.setBar(on); }, &m_barSignal});
    // The row's title names the switch; the switch's own label stays hidden.
    bar->label().set_visible(false);
    setAccessibleLabel(bar->track(), "Show the bookmarks bar");
    general->addDivided(*Gtk::make_managed<Row>("Show the bookmarks bar", std::string("Ctrl+Shift+B switches."), *bar));
    general->addDivided(*Gtk::make_managed<Row>("Import",
        std::string("An HTML bookmarks file from any browser (Firefox, Chromium, Chrome, Edge, Brave), or straight from a "
                    "Chromium browser on this computer."),
        *importMenu()));
    auto* exportButton = Gtk::make_managed<Gtk::Button>("Export…");
    exportButton->signal_clicked().connect([this] { chooseExportFile(); });
    general->addDivided(*Gtk::make_managed<Row>("Export", std::string("A bookmarks file every browser can import."), *exportButton));
    m_note.add_css_class("vimek-settings-result");
    m_note.set_halign(Gtk::Align::START);
    m_note.set_wrap(true);
    m_note.set_margin_bottom(8);
    general->content().append(m_note);
    append(*general);

    m_tree = Gtk::make_managed<Section>(m_model.treeTitle());
    auto* add = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
    add->set_margin_top(9);
    add->set_margin_bottom(9);
    m_folderName.set_placeholder_text("New folder");
    setAccessibleLabel(m_folderName, "New folder");
    m_folderName.set_hexpand(true);
    auto* addButton = Gtk::make_managed<Gtk::Button>("Add Folder");
    // Shared by the button and by Return in the field. The field is cleared only when the model
    // accepts the name; otherwise the typed text stays for correcting.
    auto addFolder = [this] {
        if (m_model.addFolder(m_folderName.get_text()))
            m_folderName.set_text("");
    };
    addButton->signal_clicked().connect(addFolder);
    m_folderName.signal_activate().connect(addFolder);
    add->append(m_folderName);
    add->append(*addButton);
    m_tree->content().append(*add);

    m_factory = Gtk::SignalListItemFactory::create();
    // Setup creates an empty row widget that the list reuses for different bookmarks as it
    // scrolls. What belongs to one bookmark is therefore set in bindRow(), and only what holds for
    // any bookmark is set here.
    m_factory->signal_setup().connect([this](const Glib::RefPtr<Gtk::ListItem>& item) {
        auto* row = Gtk::make_managed<BookmarkTreeRowView>(m_model);
        row->onTyped = [this] { typedInTitle(); };
        row->onLeft = [this] { settleRename(); };
        item->set_child(*row);
        // The row's own field and buttons take the keyboard, not the list's item.
        item->set_activatable(false);
    });
    m_factory->signal_bind().connect([this](const Glib::RefPtr<Gtk::ListItem>& item) { bindRow(item); });
    m_factory->signal_unbind().connect([this](const Glib::RefPtr<Gtk::ListItem>& item) { unbindRow(item); });
    m_treeIds = Gtk::StringList::create({});
    m_treeList.set_factory(m_factory);
    // The list's model holds node ids as strings, and NoSelection keeps clicks from selecting
    // rows. The row contents come from m_treeRows, looked up by position.
    m_treeList.set_model(Gtk::NoSelection::create(m_treeIds));
    m_treeList.set_show_separators(true);
    m_treeList.add_css_class("vimek-bookmark-tree");
    setAccessibleLabel(m_treeList, "Bookmarks");
    m_treeScroller.set_child(m_treeList);
    m_treeScroller.set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::AUTOMATIC);
    // A short tree takes the room it needs; a long one scrolls within the page.
    m_treeScroller.set_propagate_natural_height(true);
    m_treeScroller.set_max_content_height(560);
    m_tree->content().append(m_treeScroller);
    m_noBookmarks.add_css_class("dim-label");
    m_noBookmarks.set_margin_top(10);
    m_noBookmarks.set_margin_bottom(10);
    m_tree->content().append(m_noBookmarks);
    append(*m_tree);

    m_itemsChanged = m_bookmarks.itemsChanged().connect([this] { storeChanged(); });
    // Catches up with changes that storeChanged() only noted while the page was unmapped. The
    // constructor's own syncTree() clears the flag, so a first showing without changes does no
    // second pass.
    signal_map().connect([this] {
        if (m_treeStale)
            syncTree();
    });
    m_noteChanged = m_model.noteChanged().connect([this] { showNote(); });
    showNote();
    syncTree();
}

BookmarkSettingsView::~BookmarkSettingsView()
{
    // A rename typed just before the page went is written now, not at the next pause.
    m_renameTimer.disconnect();
    m_model.settleRenames();
    // Disconnected after the renames are settled: that write may change the store and queue a
    // sync, and the next line then cancels it before it can run on a destroyed page.
    m_itemsChanged.disconnect();
    m_pendingSync.disconnect();
    m_noteChanged.disconnect();
    m_barChanged.disconnect();
}

// The same label serves for successes and errors, so each branch also removes the other's class;
// otherwise an earlier result's colour could remain. An empty note hides the label.
void BookmarkSettingsView::showNote()
{
    m_note.set_text(m_model.note());
    m_note.set_visible(!m_model.note().empty());
    if (m_model.noteIsError()) {
        m_note.add_css_class("vimek-error");
        m_note.remove_css_class("vimek-success");
    } else {
        m_note.add_css_class("vimek-success");
        m_note.remove_css_class("vimek-error");
    }
}

// Builds the button with an action group named "import". The menu items reach the handlers by the
// names "import.file" and "import.browser", so the prefix and the action names must stay the same
// in both places.
Gtk::Widget* BookmarkSettingsView::importMenu()
{
    auto* button = Gtk::make_managed<Gtk::MenuButton>();
    button->set_label("Import…");
    setControlLabel(*button, "Import…");
    button->set_halign(Gtk::Align::END);
    auto actions = Gio::SimpleActionGroup::create();
    actions->add_action("file", [this] { chooseImportFile(); });
    actions->add_action_with_parameter("browser", Glib::VARIANT_TYPE_STRING, [this](const Glib::VariantBase& value) {
        auto name = Glib::VariantBase::cast_dynamic<Glib::Variant<Glib::ustring>>(value).get();
        // A menu item can carry only the browser's name as its target, so the entry is looked up
        // again by that name. A name that matches none imports nothing.
        for (const auto& browser : importableBrowsers())
            if (browser.name == name.raw())
                m_model.importFromBrowser(browser, importRoot());
    });
    button->insert_action_group("import", actions);
    // The browsers that have bookmarks are looked for each time the menu opens.
    button->set_create_popup_func([button] {
        auto menu = Gio::Menu::create();
        auto file = Gio::Menu::create();
        file->append("Bookmarks File (.html)…", "import.file");
        menu->append_section(file);
        auto browsers = Gio::Menu::create();
        for (const auto& browser : BookmarkSettings::browsersWithBookmarks(importRoot())) {
            auto item = Gio::MenuItem::create(browser.name, "");
            item->set_action_and_target("import.browser", Glib::Variant<Glib::ustring>::create(browser.name));
            browsers->append_item(item);
        }
        menu->append_section(browsers);
        button->set_menu_model(menu);
    });
    return button;
}

// Runs on each change of the store. When the queued sync returns false its connection ends, so the
// next change can queue a new one: ten changes within one handler give one sync, and an eleventh
// after it gives a second.
void BookmarkSettingsView::storeChanged()
{
    // Off screen, the page only notes the change.
    if (!get_mapped()) {
        m_treeStale = true;
        return;
    }
    // A row's own button or menu made the change: the tree follows once its handler has
    // returned, and a burst of changes is followed once.
    if (!m_pendingSync.connected())
        m_pendingSync = Glib::signal_idle().connect([this] {
            syncTree();
            return false;
        });
}

// With the pause of 600 ms, keys at 0, 400 and 900 ms lead to one write at 1500 ms, because each
// key drops the timer the one before it started.
void BookmarkSettingsView::typedInTitle()
{
    // Each key starts the pause again: the rename is written once the typing stops.
    m_renameTimer.disconnect();
    m_renameTimer = Glib::signal_timeout().connect(
        [this] {
            settleRename();
            return false;
        },
        renamePause);
}

// Reached from the timer and from a field losing the focus. Dropping the timer first means that
// leaving the field does not cause a second write when the pause would have ended.
void BookmarkSettingsView::settleRename()
{
    m_renameTimer.disconnect();
    m_model.settleRenames();
}

namespace {

// The same place in the tree: the same node at the same depth, of the same kind.
bool sameSlot(const BookmarkTreeRow& a, const BookmarkTreeRow& b)
{
    // Title and host are left out on purpose: a renamed bookmark keeps its slot, so its row widget
    // is updated in place rather than replaced under the cursor.
    return a.id == b.id && a.depth == b.depth && a.folder == b.folder;
}

} // namespace

// Works by trimming the equal ends. From A B C D to A X C D, head is 1 and tail is 2, so one row
// is removed and one added at position 1, and the widgets of A, C and D stay.
void BookmarkSettingsView::syncTree()
{
    m_treeStale = false;
    m_tree->titleLabel().set_text(m_model.treeTitle());
    auto rows = m_model.treeRows();
    // A reference to the member, not a copy: everything that reads the old rows has to come before
    // m_treeRows is replaced below.
    const auto& old = m_treeRows;
    // Only what lies between the unchanged start and the unchanged end is replaced; rows
    // kept in place are shown again where their title or site changed.
    std::size_t common = std::min(old.size(), rows.size());
    std::size_t head = 0;
    while (head < common && sameSlot(old[head], rows[head]))
        ++head;
    // Limited to what the head left over, so no row counts for both ends. From A A to A, head is 1
    // and tail stays 0, which leaves one row to remove; a tail of 1 would make the subtraction
    // below wrap around.
    std::size_t tail = 0;
    while (tail < common - head && sameSlot(old[old.size() - 1 - tail], rows[rows.size() - 1 - tail]))
        ++tail;
    // Updates a kept row only if it differs and has a widget at the moment. A row without one
    // needs nothing here, as bindRow() reads the new data when it scrolls into view.
    auto refresh = [this](const BookmarkTreeRow& before, const BookmarkTreeRow& now) {
        if (before == now)
            return;
        if (auto bound = m_bound.find(now.id); bound != m_bound.end())
            bound->second->show(now);
    };
    for (std::size_t i = 0; i < head; ++i)
        refresh(old[i], rows[i]);
    for (std::size_t i = 0; i < tail; ++i)
        refresh(old[old.size() - 1 - i], rows[rows.size() - 1 - i]);
    std::size_t removed = old.size() - head - tail;
    std::vector<Glib::ustring> added;
    added.reserve(rows.size() - head - tail);
    for (std::size_t i = head; i < rows.size() - tail; ++i)
        added.push_back(rows[i].id.string());
    // Replaced before the splice, because the splice can make the list bind rows at once, and
    // bindRow() looks them up here by their new positions.
    m_treeRows = std::move(rows);
    if (removed > 0 || !added.empty())
        m_treeIds->splice(static_cast<guint>(head), static_cast<guint>(removed), added);
    m_treeScroller.set_visible(!m_treeRows.empty());
    m_noBookmarks.set_visible(m_treeRows.empty());
}

// Fills a reused row widget from the data at the item's position and records it in m_bound, where
// syncTree() finds it for updates in place. A position past the end of m_treeRows is ignored.
void BookmarkSettingsView::bindRow(const Glib::RefPtr<Gtk::ListItem>& item)
{
    auto* row = dynamic_cast<BookmarkTreeRowView*>(item->get_child());
    guint at = item->get_position();
    if (!row || at >= m_treeRows.size())
        return;
    const BookmarkTreeRow& shown = m_treeRows[at];
    row->show(shown);
    m_bound[shown.id] = row;
    // The parent is the list's own widget around the row, which would otherwise have no name of
    // its own for a screen reader.
    if (Gtk::Widget* holder = row->get_parent())
        setAccessibleLabel(*holder, shown.title);
}

void BookmarkSettingsView::unbindRow(const Glib::RefPtr<Gtk::ListItem>& item)
{
    auto* row = dynamic_cast<BookmarkTreeRowView*>(item->get_child());
    if (!row)
        return;
    // The entry goes only if it still points to this widget. When a node has already been bound to
    // another widget, the entry belongs to that one, and erasing it would cut the visible row off
    // from updates.
    if (auto bound = m_bound.find(row->id()); bound != m_bound.end() && bound->second == row)
        m_bound.erase(bound);
}

// Offers files that match either the HTML type or one of the two extensions. The import itself,
// and the note about its outcome, are left to the model.
void BookmarkSettingsView::chooseImportFile()
{
    auto chooser = Gtk::FileChooserNative::create("Import Bookmarks", Gtk::FileChooser::Action::OPEN, "Import", "Cancel");
    auto filter = Gtk::FileFilter::create();
    filter->set_name("HTML bookmarks files");
    filter->add_mime_type("text/html");
    filter->add_pattern("*.html");
    filter->add_pattern("*.htm");
    chooser->add_filter(filter);
    chooseFileToOpen(windowOf(*this), chooser, [this](std::filesystem::path file) { m_model.importHTMLFile(file); });
}

void BookmarkSettingsView::chooseExportFile()
{
    // On Cancel the callback receives no path and nothing is written.
    chooseSaveDestination(windowOf(*this), BookmarkSettings::exportFileName, paths::downloadsDirectory(),
        [this](std::optional<std::filesystem::path> file) {
            if (file)
                m_model.exportHTML(*file);
        });
}

} // namespace vimek::gtk
