/*
 * Builds the widgets of one list row once, then redraws them from a stored copy of the download's
 * item. update() takes a new item, sets name, icon and button, and ends in refreshProgress() and
 * syncHover(), which also run alone on the list's timer and on pointer moves. Clicks and menu
 * entries read the stored item when they fire, so they act on whichever download the row shows by
 * then. Changes to the list go to the manager, while opening and showing files go through hooks
 * that may be empty.
 */
#include "downloads/gtk/DownloadRow.h"

#include "downloads/DownloadName.h"
#include "downloads/DownloadTexts.h"
#include "ui/gtk/Accessibility.h"
#include "ui/gtk/TooltipText.h"

#include <gdkmm/clipboard.h>
#include <gdkmm/contentprovider.h>
#include <giomm/file.h>
#include <giomm/menu.h>
#include <gtkmm/dragsource.h>
#include <gtkmm/eventcontrollermotion.h>
#include <gtkmm/gestureclick.h>

namespace vimek::gtk {

namespace {

const char* actionIcon(DownloadRowAction action)
{
    switch (action) {
    case DownloadRowAction::ShowInFolder: return "system-search-symbolic";
    case DownloadRowAction::Cancel: return "process-stop-symbolic";
    case DownloadRowAction::Retry: return "view-refresh-symbolic";
    }
    return "";
}

// These names must match the actions added in the constructor: CopyLink gives "copy", which
// rebuildMenu() turns into "download.copy" for the group inserted as "download". An entry without
// a matching action would be greyed out.
const char* menuAction(DownloadMenuEntry entry)
{
    switch (entry) {
    case DownloadMenuEntry::Open: return "open";
    case DownloadMenuEntry::ShowInFolder: return "show";
    case DownloadMenuEntry::TryAgain: return "retry";
    case DownloadMenuEntry::CopyLink: return "copy";
    case DownloadMenuEntry::Remove: return "remove";
    }
    return "";
}

} // namespace

// The manager and the hooks are held by reference and must outlive the row. update() runs last
// because it fills the widgets set up before it.
DownloadRow::DownloadRow(Downloads& downloads, const DownloadItem& item, const DownloadViewHooks& hooks)
    : Gtk::Box(Gtk::Orientation::HORIZONTAL, 10)
    , m_downloads(downloads)
    , m_item(item)
    , m_hooks(hooks)
{
    add_css_class("vimek-download-row");
    set_margin_start(14);
    set_margin_end(14);
    set_margin_top(9);
    set_margin_bottom(9);

    m_icon.set_pixel_size(30);
    hideFromAccessibility(m_icon);
    append(m_icon);

    m_name.set_xalign(0);
    m_name.set_ellipsize(Pango::EllipsizeMode::MIDDLE);
    m_name.add_css_class("vimek-download-name");
    m_size.set_xalign(0);
    m_size.add_css_class("dim-label");
    m_size.add_css_class("numeric");
    m_status.set_xalign(0);
    m_status.set_ellipsize(Pango::EllipsizeMode::END);
    m_details.append(m_name);
    m_details.append(m_progress);
    m_details.append(m_size);
    m_details.append(m_status);
    m_details.set_hexpand(true);
    m_details.set_valign(Gtk::Align::CENTER);
    append(m_details);

    m_spacer.set_size_request(6, -1);
    append(m_spacer);

    m_action.set_has_frame(false);
    m_action.signal_clicked().connect([this] { runAction(); });
    append(m_action);

    m_remove.set_has_frame(false);
    m_remove.set_icon_name("user-trash-symbolic");
    setTooltip(m_remove, "Remove from the list");
    setAccessibleLabel(m_remove, "Remove from the list");
    m_remove.signal_clicked().connect([this] { m_downloads.remove(m_item.id); });
    // Equal widths keep the slot as wide as the button while the empty gap shows; heights may
    // differ. Without a transition the swap is immediate.
    m_removeSlot.set_hhomogeneous(true);
    m_removeSlot.set_vhomogeneous(false);
    m_removeSlot.set_interpolate_size(false);
    m_removeSlot.set_transition_type(Gtk::StackTransitionType::NONE);
    m_removeSlot.add(m_removeGap);
    m_removeSlot.add(m_remove);
    m_removeSlot.set_valign(Gtk::Align::CENTER);
    append(m_removeSlot);

    auto motion = Gtk::EventControllerMotion::create();
    motion->signal_enter().connect([this](double, double) {
        m_hover = true;
        syncHover();
    });
    motion->signal_leave().connect([this] {
        m_hover = false;
        syncHover();
    });
    add_controller(motion);

    auto click = Gtk::GestureClick::create();
    // Button 0 listens to every mouse button; the handler then tells a secondary click from a
    // primary double click.
    click->set_button(0);
    click->signal_pressed().connect([this, click](int presses, double x, double y) {
        if (click->get_current_button() == GDK_BUTTON_SECONDARY) {
            Gdk::Rectangle at(static_cast<int>(x), static_cast<int>(y), 1, 1);
            rebuildMenu();
            m_menu.set_pointing_to(at);
            m_menu.popup();
        } else if (presses == 2 && click->get_current_button() == GDK_BUTTON_PRIMARY
            && m_item.state == DownloadState::Done) {
            openFile();
        }
    });
    add_controller(click);

    // The finished file itself can be dragged out of the list into another application.
    auto drag = Gtk::DragSource::create();
    // Returning no provider keeps the drag from starting when there is no file to hand over.
    drag->signal_prepare().connect(
        [this](double, double) -> Glib::RefPtr<Gdk::ContentProvider> {
            if (!m_item.dest || !m_item.fileExists())
                return {};
            Glib::Value<Glib::RefPtr<Gio::File>> value;
            value.init(value.value_type());
            value.set(Gio::File::create_for_path(m_item.dest->string()));
            return Gdk::ContentProvider::create(value);
        },
        false);
    m_icon.add_controller(drag);

    m_actions = Gio::SimpleActionGroup::create();
    m_actions->add_action("open", [this] { openFile(); });
    m_actions->add_action("show", [this] { showInFolder(); });
    m_actions->add_action("retry", [this] { m_downloads.retry(m_item.id); });
    m_actions->add_action("copy", [this] { copyLink(); });
    m_actions->add_action("remove", [this] { m_downloads.remove(m_item.id); });
    insert_action_group("download", m_actions);
    m_menu.set_parent(*this);
    m_menu.set_has_arrow(false);

    update(item);
}

// The popover was attached by hand with set_parent(), so it must be detached by hand before the
// row goes.
DownloadRow::~DownloadRow() { m_menu.unparent(); }

void DownloadRow::update(const DownloadItem& item)
{
    m_item = item;
    bool exists = m_item.fileExists();
    // The name comes from a page or the downloads file: it is shown cleaned.
    std::string shown = shownDownloadText(m_item.name);
    m_name.set_text(shown);
    setAccessibleLabel(*this, shown);

    // Only a finished download counts as missing: its icon fades to 0.4 when the file is gone,
    // while a failed one without a file keeps full opacity.
    bool missing = m_item.state == DownloadState::Done && !exists;
    if (m_item.state == DownloadState::Done && exists) {
        auto file = Gio::File::create_for_path(m_item.dest->string());
        try {
            auto info = file->query_info(G_FILE_ATTRIBUTE_STANDARD_ICON);
            m_icon.set(info->get_icon());
        } catch (const Glib::Error&) {
            m_icon.set_from_icon_name("application-x-generic");
        }
    } else {
        m_icon.set_from_icon_name("application-x-generic");
    }
    m_icon.set_opacity(missing ? 0.4 : 1.0);

    auto action = downloadRowAction(m_item.state);
    m_action.set_icon_name(actionIcon(action));
    setTooltip(m_action, downloadRowActionTooltip(action));
    setAccessibleLabel(m_action, downloadRowActionTooltip(action));

    // The list reuses rows for other downloads, so each style class is removed as well as added;
    // otherwise a row that once showed a failure would keep its error style.
    if (m_item.state == DownloadState::Failed)
        m_status.add_css_class("error");
    else
        m_status.remove_css_class("error");
    if (m_item.state != DownloadState::Failed)
        m_status.add_css_class("dim-label");
    else
        m_status.remove_css_class("dim-label");
    refreshProgress();
    syncHover();
    // A running download changes many times a second. The menu is made as it opens; an
    // open menu made again would drop the item that has the keyboard, so it is made again
    // only when its items differ.
    if (m_menu.get_visible() && downloadMenuEntries(m_item) != m_menuEntries)
        rebuildMenu();
}

void DownloadRow::refreshProgress()
{
    // A running download without progress from the manager falls back to the status line, so
    // either the bar and size show or the status does, not both.
    auto progress = m_item.state == DownloadState::Running ? m_downloads.progress(m_item.id) : std::nullopt;
    m_progress.set_visible(progress.has_value());
    m_size.set_visible(progress.has_value());
    m_status.set_visible(!progress.has_value());
    if (progress) {
        m_progress.set_fraction(progress->fraction());
        m_size.set_text(downloadSizeText(*progress));
    } else {
        m_status.set_text(downloadStatusLine(m_item, m_item.fileExists(), systemNow()));
    }
}

void DownloadRow::syncHover()
{
    // While a download runs the gap stays, even under the pointer. update() calls this too, so the
    // button appears when a download ends under a resting pointer. The casts give both branches
    // one type.
    m_removeSlot.set_visible_child(m_hover && m_item.state != DownloadState::Running
            ? static_cast<Gtk::Widget&>(m_remove)
            : static_cast<Gtk::Widget&>(m_removeGap));
    if (m_hover)
        add_css_class("hover");
    else
        remove_css_class("hover");
}

void DownloadRow::rebuildMenu()
{
    auto menu = Gio::Menu::create();
    // The entries are kept so that update() can tell whether an open menu is out of date.
    m_menuEntries = downloadMenuEntries(m_item);
    for (auto entry : m_menuEntries)
        menu->append(downloadMenuTitle(entry), std::string("download.") + menuAction(entry));
    m_menu.set_menu_model(menu);
}

void DownloadRow::runAction()
{
    // The same function chose the icon in update(), so a click does what the button shows.
    switch (downloadRowAction(m_item.state)) {
    case DownloadRowAction::ShowInFolder: return showInFolder();
    case DownloadRowAction::Cancel: return m_downloads.cancel(m_item.id);
    case DownloadRowAction::Retry: return m_downloads.retry(m_item.id);
    }
}

void DownloadRow::showInFolder()
{
    // The file may have gone since the last update(), so existence is checked again at the click,
    // and dest is read only after that check.
    if (!m_item.fileExists()) {
        if (m_hooks.toast)
            m_hooks.toast(movedOrDeletedToast);
        return;
    }
    if (m_hooks.showInFolder)
        m_hooks.showInFolder(*m_item.dest);
}

void DownloadRow::openFile()
{
    if (!m_item.fileExists()) {
        if (m_hooks.toast)
            m_hooks.toast(movedOrDeletedToast);
        return;
    }
    if (m_hooks.openFile)
        m_hooks.openFile(*m_item.dest);
}

void DownloadRow::copyLink()
{
    // A download without a source leaves the clipboard as it was.
    if (m_item.source)
        get_clipboard()->set_text(*m_item.source);
}

} // namespace vimek::gtk
