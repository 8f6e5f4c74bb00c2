/*
 * Builds the settings page's widgets and keeps them in step with the ExtensionList it owns. Input
 * flows one way: the entry's text, the clicks and the chooser's pick are handed to m_list. State
 * comes back through m_list.changed(), which runs update() to copy the store text, button title,
 * error and rows into the widgets. rebuildRows() compares the rows with those last shown, so an
 * unchanged list keeps its widgets. The chooser answers later, through a handler tied to the
 * page's lifetime.
 */
#include "downloads/extensions/gtk/ExtensionSettingsView.h"

#include "platform/OutsideText.h"
#include "ui/gtk/Accessibility.h"
#include "ui/gtk/Row.h"
#include "ui/gtk/Section.h"
#include "ui/gtk/VimekButton.h"

#include <giomm/file.h>
#include <glibmm/main.h>
#include <gtkmm/dialog.h>
#include <gtkmm/filechoosernative.h>
#include <gtkmm/filefilter.h>
#include <gtkmm/image.h>
#include <gtkmm/separator.h>
#include <gtkmm/window.h>

namespace vimek::gtk {

// Widgets from Gtk::make_managed belong to the container they are added to, so m_install,
// m_installed and m_installButton are plain pointers that hold while the page keeps those
// children.
ExtensionSettingsView::ExtensionSettingsView(Extensions& extensions, std::function<Browser*()> frontWindow)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 24)
    , m_list(extensions, std::move(frontWindow))
{
    m_install = Gtk::make_managed<Section>(ExtensionList::firstSectionTitle, std::string(ExtensionList::note));
    append(*m_install);

    auto* storeLine = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
    storeLine->set_margin_top(9);
    storeLine->set_margin_bottom(9);
    m_store.set_placeholder_text("Chrome Web Store link or extension id");
    setAccessibleLabel(m_store, "Chrome Web Store link or extension id");
    m_store.set_hexpand(true);
    // If the list reports a change for this text, update() finds entry and list equal and leaves
    // the entry alone, so typing does not loop between the two.
    m_store.signal_changed().connect([this] { m_list.setStoreText(m_store.get_text()); });
    m_store.signal_activate().connect([this] { m_list.installFromStore(); });
    storeLine->append(m_store);
    m_installButton = Gtk::make_managed<VimekButton>("Install", ButtonEmphasis::Prominent);
    m_installButton->signal_clicked().connect([this] { m_list.installFromStore(); });
    storeLine->append(*m_installButton);
    m_install->add(*storeLine);

    // GTK's chooser picks either folders or files, so each gets its own button.
    auto* buttons = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 6);
    auto* folder = Gtk::make_managed<VimekButton>("Choose\u2026");
    setAccessibleDescription(*folder, "Choose an unpacked extension's folder");
    folder->signal_clicked().connect([this] { choose(true); });
    auto* file = Gtk::make_managed<VimekButton>("Choose File\u2026");
    setAccessibleDescription(*file, "Choose a .zip or .crx file");
    file->signal_clicked().connect([this] { choose(false); });
    buttons->append(*folder);
    buttons->append(*file);
    m_install->addDivided(*Gtk::make_managed<Row>("Install from a folder or .zip", "An unpacked extension with a manifest.json.", *buttons));

    m_error.set_xalign(0);
    m_error.set_wrap(true);
    m_error.set_margin_bottom(8);
    m_error.add_css_class("vimek-settings-result");
    m_error.add_css_class("vimek-error");
    m_install->add(m_error);

    m_installed = Gtk::make_managed<Section>("Installed");
    m_installed->add(m_rows);
    append(*m_installed);

    // Connected last because update() uses m_installButton and the other widgets built above. The
    // signal tells of later changes, so the first state needs the direct call that follows.
    m_changed = m_list.changed().connect([this] { update(); });
    update();
}

// The handler holds a bare pointer to this page. m_list is declared before the widgets and so
// destroyed after them; a change reported in between would reach widgets that are gone.
ExtensionSettingsView::~ExtensionSettingsView()
{
    m_changed.disconnect();
}

void ExtensionSettingsView::update()
{
    // Compared first because setting the text, even to the same words, disturbs the cursor of
    // someone typing and emits the entry's own change signal.
    if (std::string(m_store.get_text()) != m_list.storeText())
        m_store.set_text(m_list.storeText());
    // The kit's button keeps its title in a label of its own, and its accessible name too.
    if (auto* title = dynamic_cast<Gtk::Label*>(m_installButton->get_child()); title && std::string(title->get_text()) != m_list.installTitle()) {
        title->set_text(m_list.installTitle());
        setAccessibleLabel(*m_installButton, m_list.installTitle());
    }
    m_installButton->set_sensitive(m_list.installEnabled());
    m_error.set_text(m_list.error());
    // Hidden when empty, so the label and its margin take no room in the section.
    m_error.set_visible(!m_list.error().empty());
    rebuildRows();
}

void ExtensionSettingsView::rebuildRows()
{
    auto rows = m_list.rows();
    // One key per row from what its text shows: id "abc", name "Reader" and version "1.2" give
    // "abc\nReader\n1.2". An update to "1.3", or another order of rows, makes the lists differ and
    // the rows are built anew.
    std::vector<std::string> ids;
    for (const auto& row : rows)
        ids.push_back(row.id + "\n" + row.name + "\n" + row.version);
    // An empty list does not return early. On the first call m_shownIDs is empty too, so the two
    // would be equal and the hint for no extensions would not appear.
    if (ids == m_shownIDs && !ids.empty())
        return;
    m_shownIDs = ids;
    // Asks for the first child again each time, since removing one changes the chain of siblings.
    while (auto* child = m_rows.get_first_child())
        m_rows.remove(*child);
    if (rows.empty()) {
        auto* none = Gtk::make_managed<Gtk::Label>("No extensions yet.");
        none->add_css_class("vimek-settings-row-hint");
        none->set_xalign(0);
        none->set_margin_top(10);
        none->set_margin_bottom(10);
        m_rows.append(*none);
        return;
    }
    for (const auto& row : rows) {
        auto* line = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 10);
        line->set_margin_top(8);
        line->set_margin_bottom(8);
        if (row.icon) {
            auto* icon = Gtk::make_managed<Gtk::Image>(row.icon->string());
            icon->set_pixel_size(24);
            line->append(*icon);
        }
        // The kit's row: the name wraps beside the buttons, and where the page is too narrow
        // for both the buttons go under the name instead of squeezing their titles.
        auto* buttons = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 10);
        // The handlers run long after the local rows are gone, so each keeps its own copy of the
        // id.
        std::string id = row.id;
        if (row.hasOptions) {
            auto* options = Gtk::make_managed<VimekButton>("Options");
            setAccessibleDescription(*options, "Open " + row.name + "\u2019s options in a new tab");
            options->signal_clicked().connect([this, id] { m_list.openOptions(id); });
            buttons->append(*options);
        }
        auto* remove = Gtk::make_managed<VimekButton>("Remove", ButtonEmphasis::Plain, ButtonTone::Destructive);
        setAccessibleDescription(*remove, "Remove " + row.name);
        // The list is rebuilt by the store's change; the row goes with it.
        remove->signal_clicked().connect([this, id] { Glib::signal_idle().connect_once([this, id] { m_list.remove(id); }); });
        buttons->append(*remove);
        auto* text = Gtk::make_managed<Row>(shownOutsideText(row.name, 60), row.version, *buttons);
        // Breaks inside a word when it must, so a long name without spaces cannot force the row
        // wider than the page.
        text->title().set_wrap_mode(Pango::WrapMode::WORD_CHAR);
        text->set_hexpand(true);
        line->append(*text);
        m_rows.append(*line);
        m_rows.append(*Gtk::make_managed<Gtk::Separator>(Gtk::Orientation::HORIZONTAL));
    }
}

// Returns as soon as the chooser is shown; the pick arrives in the response handler. Folders and
// files both end in installFromFile().
void ExtensionSettingsView::choose(bool folder)
{
    auto chooser = Gtk::FileChooserNative::create(folder ? "Choose an Extension Folder" : "Choose an Extension File",
        folder ? Gtk::FileChooser::Action::SELECT_FOLDER : Gtk::FileChooser::Action::OPEN, "Open", "Cancel");
    if (auto* window = dynamic_cast<Gtk::Window*>(get_root()))
        chooser->set_transient_for(*window);
    chooser->set_modal(true);
    if (!folder) {
        auto filter = Gtk::FileFilter::create();
        filter->set_name("Extensions (.zip, .crx)");
        filter->add_pattern("*.zip");
        filter->add_pattern("*.crx");
        chooser->add_filter(filter);
    }
    // The chooser keeps itself alive through its own handler until it answers; a page
    // closed meanwhile is not told.
    auto held = std::make_shared<Glib::RefPtr<Gtk::FileChooserNative>>(chooser);
    // The slot holds the chooser and the chooser holds the slot. Moving the pointer out of held
    // breaks that circle, and the chooser is released when the handler returns. track_obj drops
    // the slot if the page is destroyed first, which lets go of the chooser as well.
    chooser->signal_response().connect(sigc::track_obj([this, held](int response) {
        auto self = std::move(*held);
        if (response != static_cast<int>(Gtk::ResponseType::ACCEPT))
            return;
        auto file = self->get_file();
        // A pick with no local path, such as one on some remote mounts, gives an empty string and
        // is ignored.
        if (file && !file->get_path().empty())
            m_list.installFromFile(file->get_path());
    }, *this));
    chooser->show();
}

} // namespace vimek::gtk
