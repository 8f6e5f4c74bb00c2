/*
 * Builds the page with the download options and a list of this session's downloads. The
 * constructor makes the fixed rows once, while rebuild() empties m_list and fills it again from
 * the store, at the start and on each changed signal. The store may be null, which shows the same
 * text as an empty list.
 */
#include "settings/gtk/DownloadSettingsView.h"

#include "downloads/Downloads.h"
#include "downloads/gtk/DownloadDesktop.h"
#include "platform/Paths.h"
#include "settings/DownloadSettings.h"
#include "settings/gtk/SettingBindings.h"
#include "ui/SymbolIcons.h"
#include "ui/gtk/Accessibility.h"
#include "ui/gtk/Row.h"
#include "ui/gtk/Section.h"
#include "ui/gtk/VimekButton.h"
#include "ui/gtk/VimekSwitch.h"

#include <gtkmm/image.h>
#include <gtkmm/label.h>
#include <gtkmm/progressbar.h>
#include <gtkmm/separator.h>

namespace vimek::gtk {

DownloadSettingsView::DownloadSettingsView(Settings& settings, Downloads* downloads)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 22)
    , m_downloads(downloads)
{
    auto* top = Gtk::make_managed<Section>("Downloads");
    auto* ask = Gtk::make_managed<VimekSwitch>("", boolSetting(settings, "askWhereToSave", false));
    ask->label().set_visible(false);
    setAccessibleLabel(ask->track(), "Ask where to save each file");
    top->addDivided(*Gtk::make_managed<Row>("Ask where to save each file", std::nullopt, *ask));
    auto* open = Gtk::make_managed<VimekButton>("Open");
    setAccessibleLabel(*open, "Open the Downloads folder");
    // The path is looked up at the click, not when the page is built.
    open->signal_clicked().connect([] { openFolder(paths::downloadsDirectory()); });
    top->addDivided(*Gtk::make_managed<Row>("Downloads folder", std::nullopt, *open));
    append(*top);

    auto* session = Gtk::make_managed<Section>("This session");
    session->add(m_list);
    append(*session);
    if (m_downloads)
        m_changed = m_downloads->changed().connect([this] { rebuild(); });
    rebuild();
}

// The handler captures this, so it must be gone before the page is. Without a store m_changed is
// an empty connection, and disconnecting that does nothing.
DownloadSettingsView::~DownloadSettingsView()
{
    m_changed.disconnect();
}

// Throws every row away and makes new ones, so nothing that must last may be kept in a row.
void DownloadSettingsView::rebuild()
{
    while (auto* child = m_list.get_first_child())
        m_list.remove(*child);
    if (!m_downloads || m_downloads->items().empty()) {
        auto* none = Gtk::make_managed<Gtk::Label>(noDownloadsText);
        none->add_css_class("vimek-settings-row-hint");
        none->set_xalign(0);
        none->set_margin_top(10);
        none->set_margin_bottom(10);
        m_list.append(*none);
        return;
    }
    for (const auto& item : m_downloads->items()) {
        // downloadRowLook() is told whether there is progress because the bar below dereferences
        // `progress` on the strength of look.progress alone. In the same way look.showInFolder
        // must imply that item.dest is set.
        auto progress = m_downloads->progress(item.id);
        auto look = downloadRowLook(item, progress.has_value());
        auto* line = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
        line->set_margin_top(7);
        line->set_margin_bottom(7);
        auto* icon = Gtk::make_managed<Gtk::Image>();
        icon->set_from_icon_name(iconNameForSymbol(look.icon));
        // The icon is what tells the state in this row, so its name is spoken in place of the
        // picture.
        setAccessibleLabel(*icon, std::string(downloadStateName(item.state)));
        line->append(*icon);
        auto* name = Gtk::make_managed<Gtk::Label>(item.name);
        // Shortening in the middle keeps a long name's start and its file extension in view.
        name->set_ellipsize(Pango::EllipsizeMode::MIDDLE);
        name->set_xalign(0);
        name->set_hexpand(true);
        line->append(*name);
        if (look.progress) {
            auto* bar = Gtk::make_managed<Gtk::ProgressBar>();
            bar->set_fraction(progress->fraction());
            bar->set_size_request(120, -1);
            bar->set_valign(Gtk::Align::CENTER);
            line->append(*bar);
        }
        if (look.showInFolder) {
            auto* show = Gtk::make_managed<VimekButton>("Show in Folder");
            setAccessibleLabel(*show, "Show " + item.name + " in its folder");
            // The path is copied into the handler, since `item` refers to the store's list, which
            // may have changed by the time of the click.
            show->signal_clicked().connect([dest = *item.dest] { showFileInFolder(dest); });
            line->append(*show);
        }
        m_list.append(*line);
        m_list.append(*Gtk::make_managed<Gtk::Separator>());
    }
}

} // namespace vimek::gtk
