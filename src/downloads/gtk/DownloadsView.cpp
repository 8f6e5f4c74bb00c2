#include "downloads/gtk/DownloadsView.h"

#include "ui/gtk/Accessibility.h"

#include "downloads/DownloadName.h"

#include <glibmm/main.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>
#include <gtkmm/listitem.h>
#include <gtkmm/noselection.h>
#include <gtkmm/separator.h>
#include <gtkmm/stringobject.h>

#include <algorithm>

namespace vimek::gtk {

DownloadsView::DownloadsView(Downloads& downloads, DownloadViewHooks hooks)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 0)
    , m_downloads(downloads)
    , m_hooks(std::move(hooks))
    , m_ids(Gtk::StringList::create({}))
    , m_factory(Gtk::SignalListItemFactory::create())
{
    add_css_class("vimek-downloads");
    set_size_request(380, 260);

    m_factory->signal_bind().connect([this](const Glib::RefPtr<Gtk::ListItem>& item) { bindItem(item); });
    m_factory->signal_unbind().connect([this](const Glib::RefPtr<Gtk::ListItem>& item) { unbindItem(item); });
    m_list.set_factory(m_factory);
    m_list.set_model(Gtk::NoSelection::create(m_ids));
    m_list.set_show_separators(true);
    m_list.set_single_click_activate(false);
    setAccessibleLabel(m_list, "Downloads");
    m_scroller.set_child(m_list);
    m_scroller.set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::AUTOMATIC);
    m_scroller.set_vexpand(true);
    append(m_scroller);

    auto* icon = Gtk::make_managed<Gtk::Image>();
    icon->set_from_icon_name("folder-download-symbolic");
    icon->set_pixel_size(30);
    icon->add_css_class("dim-label");
    hideFromAccessibility(*icon);
    auto* title = Gtk::make_managed<Gtk::Label>("Nothing downloaded yet");
    title->add_css_class("heading");
    auto* hint = Gtk::make_managed<Gtk::Label>("Files you download show up here, with progress, and stay after you quit.");
    hint->set_wrap(true);
    hint->set_justify(Gtk::Justification::CENTER);
    hint->add_css_class("dim-label");
    m_empty.append(*icon);
    m_empty.append(*title);
    m_empty.append(*hint);
    m_empty.set_valign(Gtk::Align::CENTER);
    m_empty.set_vexpand(true);
    for (auto margin : {&Gtk::Widget::set_margin_start, &Gtk::Widget::set_margin_end, &Gtk::Widget::set_margin_top,
             &Gtk::Widget::set_margin_bottom})
        (m_empty.*margin)(30);
    append(m_empty);

    append(*Gtk::make_managed<Gtk::Separator>());
    m_openFolder.set_label("Open Downloads Folder");
    setAccessibleLabel(m_openFolder, "Open Downloads Folder");
    m_openFolder.signal_clicked().connect([this] {
        if (m_hooks.openDownloadsFolder)
            m_hooks.openDownloadsFolder();
    });
    m_clear.set_label("Clear Finished");
    setAccessibleLabel(m_clear, "Clear Finished");
    m_clear.signal_clicked().connect([this] { m_downloads.clearFinished(); });
    auto* space = Gtk::make_managed<Gtk::Box>();
    space->set_hexpand(true);
    m_footer.append(m_openFolder);
    m_footer.append(*space);
    m_footer.append(m_clear);
    for (auto margin : {&Gtk::Widget::set_margin_start, &Gtk::Widget::set_margin_end, &Gtk::Widget::set_margin_top,
             &Gtk::Widget::set_margin_bottom})
        (m_footer.*margin)(10);
    append(m_footer);

    m_changed = m_downloads.changed().connect([this] { sync(); });
    // The size lines of running rows are read again twice a second rather than on every
    // byte the engine receives.
    m_tick = Glib::signal_timeout().connect(
        [this] {
            for (auto& [id, row] : m_rows)
                row->refreshProgress();
            return true;
        },
        500);
    sync();
}

DownloadsView::~DownloadsView()
{
    m_changed.disconnect();
    m_tick.disconnect();
    // The items go while this view is whole: GTK would unbind them later, after the map
    // their rows are kept in is gone.
    m_list.set_model({});
    m_rows.clear();
}

DownloadRow* DownloadsView::row(const Uuid& id) const
{
    auto it = m_rows.find(id);
    return it == m_rows.end() ? nullptr : it->second;
}

void DownloadsView::bindItem(const Glib::RefPtr<Gtk::ListItem>& listItem)
{
    auto text = std::dynamic_pointer_cast<Gtk::StringObject>(listItem->get_item());
    auto id = text ? Uuid::parse(text->get_string().raw()) : std::nullopt;
    const DownloadItem* item = id ? m_downloads.item(*id) : nullptr;
    if (!item)
        return;
    // Nothing is selected (the model selects nothing), but a clicked item takes the
    // keyboard, which then walks the list with the arrows, Home and End.
    listItem->set_activatable(false);
    listItem->set_selectable(true);
    auto* row = dynamic_cast<DownloadRow*>(listItem->get_child());
    if (row) {
        // GTK may hand an item another download without unbinding the old one first.
        auto old = m_rows.find(row->id());
        if (old != m_rows.end() && old->second == row)
            m_rows.erase(old);
        row->update(*item);
    } else {
        row = Gtk::make_managed<DownloadRow>(m_downloads, *item, m_hooks);
        listItem->set_child(*row);
    }
    m_rows[item->id] = row;
    if (auto* holder = row->get_parent())
        setAccessibleLabel(*holder, shownDownloadText(item->name));
}

void DownloadsView::unbindItem(const Glib::RefPtr<Gtk::ListItem>& listItem)
{
    auto* row = dynamic_cast<DownloadRow*>(listItem->get_child());
    if (!row)
        return;
    auto it = m_rows.find(row->id());
    if (it != m_rows.end() && it->second == row)
        m_rows.erase(it);
}

void DownloadsView::sync()
{
    const auto& items = m_downloads.items();
    std::vector<Uuid> ids;
    ids.reserve(items.size());
    for (const auto& item : items)
        ids.push_back(item.id);
    if (ids != m_shown) {
        // One splice over the stretch between the common start and the common end: a new
        // download at the top or a removed one replaces only the items around it, and the
        // rows of the others stay as they are.
        size_t front = 0;
        while (front < ids.size() && front < m_shown.size() && ids[front] == m_shown[front])
            ++front;
        size_t back = 0;
        while (back < ids.size() - front && back < m_shown.size() - front
            && ids[ids.size() - 1 - back] == m_shown[m_shown.size() - 1 - back])
            ++back;
        std::vector<Glib::ustring> added;
        for (size_t i = front; i < ids.size() - back; ++i)
            added.emplace_back(ids[i].string());
        m_shown = ids;
        m_ids->splice(front, m_ids->get_n_items() - front - back, added);
    }
    // The rows on screen show what changed of their items.
    for (auto& [id, row] : m_rows) {
        const DownloadItem* item = m_downloads.item(id);
        if (!item)
            continue;
        row->update(*item);
        if (auto* holder = row->get_parent())
            setAccessibleLabel(*holder, shownDownloadText(item->name));
    }
    m_scroller.set_visible(!items.empty());
    m_empty.set_visible(items.empty());
    m_clear.set_sensitive(m_downloads.hasFinishedItems());
}

} // namespace vimek::gtk
