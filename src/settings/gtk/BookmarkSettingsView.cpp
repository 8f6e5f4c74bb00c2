#include "settings/gtk/BookmarkSettingsView.h"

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
#include <gtkmm/menubutton.h>
#include <gtkmm/separator.h>
#include <gtkmm/window.h>
#include <gtkmm/dialog.h>

namespace vimek::gtk {

namespace {

Gtk::Image* symbol(const std::string& name)
{
    auto* image = Gtk::make_managed<Gtk::Image>();
    image->set_from_icon_name(iconNameForSymbol(name));
    hideFromAccessibility(*image);
    return image;
}

// Runs an open dialog for the window and hands over the chosen file; nothing on Cancel.
void chooseFileToOpen(Gtk::Window* parent, Glib::RefPtr<Gtk::FileChooserNative> chooser,
    std::function<void(std::filesystem::path)> chosen)
{
    if (parent)
        chooser->set_transient_for(*parent);
    chooser->set_modal(true);
    // The dialog keeps itself alive through its own handler until it is answered.
    chooser->signal_response().connect([chooser, chosen = std::move(chosen)](int response) mutable {
        std::optional<std::filesystem::path> path;
        if (response == Gtk::ResponseType::ACCEPT)
            if (auto file = chooser->get_file())
                path = std::filesystem::path(file->get_path());
        auto done = std::move(chosen);
        chooser->hide();
        chooser.reset();
        if (path)
            done(*path);
    });
    chooser->show();
}

} // namespace

BookmarkSettingsView::BookmarkSettingsView(Browser& browser, Bookmarks& bookmarks)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 24)
    , m_browser(browser)
    , m_bookmarks(bookmarks)
    , m_model(bookmarks, browser.settings(), PromptPresenter::shared(), browser.window())
{
    add_css_class("vimek-bookmark-settings");

    auto* general = Gtk::make_managed<Section>("Bookmarks",
        std::string("Ctrl+D bookmarks the page you're on. The top level is the bookmarks bar."));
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
    auto addFolder = [this] {
        if (m_model.addFolder(m_folderName.get_text()))
            m_folderName.set_text("");
    };
    addButton->signal_clicked().connect(addFolder);
    m_folderName.signal_activate().connect(addFolder);
    add->append(m_folderName);
    add->append(*addButton);
    m_tree->content().append(*add);
    m_tree->content().append(m_rows);
    append(*m_tree);

    m_itemsChanged = m_bookmarks.itemsChanged().connect([this] {
        m_tree->titleLabel().set_text(m_model.treeTitle());
        // A row's own button or menu made the change: the tree is drawn again once its
        // handler has returned.
        if (!m_renaming && !m_pendingRebuild.connected())
            m_pendingRebuild = Glib::signal_idle().connect([this] {
                rebuildTree();
                return false;
            });
    });
    m_noteChanged = m_model.noteChanged().connect([this] { showNote(); });
    showNote();
    rebuildTree();
}

BookmarkSettingsView::~BookmarkSettingsView()
{
    m_itemsChanged.disconnect();
    m_pendingRebuild.disconnect();
    m_noteChanged.disconnect();
    m_barChanged.disconnect();
}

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

void BookmarkSettingsView::rebuildTree()
{
    m_tree->titleLabel().set_text(m_model.treeTitle());
    while (Gtk::Widget* child = m_rows.get_first_child())
        m_rows.remove(*child);
    if (m_bookmarks.items().empty()) {
        auto* none = Gtk::make_managed<Gtk::Label>("No bookmarks yet.");
        none->add_css_class("dim-label");
        none->set_margin_top(10);
        none->set_margin_bottom(10);
        m_rows.append(*none);
        return;
    }
    bool first = true;
    for (const auto& row : m_model.treeRows()) {
        if (!first)
            m_rows.append(*Gtk::make_managed<Gtk::Separator>());
        first = false;
        m_rows.append(*treeRow(row));
    }
}

Gtk::Widget* BookmarkSettingsView::treeRow(const BookmarkTreeRow& row)
{
    auto* line = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
    line->add_css_class("vimek-bookmark-tree-row");
    line->set_margin_start(row.indent());
    line->set_margin_top(5);
    line->set_margin_bottom(5);
    auto* icon = symbol(row.folder ? "folder" : "bookmark");
    icon->set_size_request(16, -1);
    line->append(*icon);

    auto* title = Gtk::make_managed<Gtk::Entry>();
    title->set_has_frame(false);
    title->set_placeholder_text("Title");
    title->set_text(row.title);
    title->set_hexpand(true);
    title->add_css_class(row.folder ? "vimek-bookmark-folder-title" : "vimek-bookmark-link-title");
    setAccessibleLabel(*title, row.folder ? "Folder title" : "Bookmark title");
    Uuid id = row.id;
    title->signal_changed().connect([this, id, title] {
        // Every keystroke renames; the tree is not drawn again under the typing.
        m_renaming = true;
        m_model.rename(id, title->get_text());
        m_renaming = false;
    });
    line->append(*title);

    if (!row.folder) {
        auto* host = Gtk::make_managed<Gtk::Label>(row.host);
        host->add_css_class("dim-label");
        host->add_css_class("vimek-bookmark-host");
        host->set_ellipsize(Pango::EllipsizeMode::END);
        line->append(*host);
    }

    auto* move = Gtk::make_managed<Gtk::MenuButton>();
    move->set_icon_name(iconNameForSymbol("folder.badge.plus"));
    move->set_has_frame(false);
    move->set_tooltip_text("Move to folder");
    setControlLabel(*move, "Move to folder");
    auto actions = Gio::SimpleActionGroup::create();
    actions->add_action_with_parameter("to", Glib::VARIANT_TYPE_STRING, [this, id](const Glib::VariantBase& value) {
        auto text = Glib::VariantBase::cast_dynamic<Glib::Variant<Glib::ustring>>(value).get();
        m_model.move(id, text.empty() ? std::nullopt : Uuid::parse(std::string(text)));
    });
    move->insert_action_group("move", actions);
    // Worked out when the menu opens, so it lists the folders as they are then.
    move->set_create_popup_func([this, move, id] {
        auto menu = Gio::Menu::create();
        for (const auto& target : m_model.moveTargets(id)) {
            auto item = Gio::MenuItem::create(target.title, "");
            item->set_action_and_target("move.to",
                Glib::Variant<Glib::ustring>::create(target.folder ? target.folder->string() : std::string()));
            menu->append_item(item);
        }
        move->set_menu_model(menu);
    });
    line->append(*move);

    auto* trash = Gtk::make_managed<Gtk::Button>();
    trash->set_icon_name(iconNameForSymbol("trash"));
    trash->set_has_frame(false);
    trash->add_css_class("destructive-action");
    trash->set_tooltip_text("Delete");
    setAccessibleLabel(*trash, "Delete " + row.title);
    trash->signal_clicked().connect([this, id] { m_model.remove(id); });
    line->append(*trash);
    return line;
}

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
    chooseSaveDestination(windowOf(*this), BookmarkSettings::exportFileName, paths::downloadsDirectory(),
        [this](std::optional<std::filesystem::path> file) {
            if (file)
                m_model.exportHTML(*file);
        });
}

} // namespace vimek::gtk
