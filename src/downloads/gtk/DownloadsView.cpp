#include "downloads/gtk/DownloadsView.h"

#include "ui/gtk/Accessibility.h"

#include <glibmm/main.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>
#include <gtkmm/separator.h>

#include <set>

namespace vimek::gtk {

DownloadsView::DownloadsView(Downloads& downloads, DownloadViewHooks hooks)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 0)
    , m_downloads(downloads)
    , m_hooks(std::move(hooks))
{
    add_css_class("vimek-downloads");
    set_size_request(380, 260);

    m_list.set_selection_mode(Gtk::SelectionMode::NONE);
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
}

DownloadRow* DownloadsView::row(const Uuid& id) const
{
    auto it = m_rows.find(id);
    return it == m_rows.end() ? nullptr : it->second;
}

void DownloadsView::sync()
{
    const auto& items = m_downloads.items();
    std::set<Uuid> keep;
    for (const auto& item : items)
        keep.insert(item.id);
    // Rows of items that left the list go first, so that the rows that stay keep their
    // places and are only updated.
    for (auto it = m_rows.begin(); it != m_rows.end();) {
        if (keep.contains(it->first)) {
            ++it;
            continue;
        }
        if (auto* holder = dynamic_cast<Gtk::ListBoxRow*>(it->second->get_parent()))
            m_list.remove(*holder);
        it = m_rows.erase(it);
    }
    for (size_t i = 0; i < items.size(); ++i) {
        const auto& item = items[i];
        auto it = m_rows.find(item.id);
        if (it != m_rows.end()) {
            it->second->update(item);
            auto* listRow = m_list.get_row_at_index(static_cast<int>(i));
            if (listRow && listRow->get_child() == it->second)
                continue;
            // Moved: the row is held while its list row goes, then put back in its place.
            it->second->reference();
            if (auto* holder = dynamic_cast<Gtk::ListBoxRow*>(it->second->get_parent())) {
                holder->unset_child();
                m_list.remove(*holder);
            }
        }
        auto* row = it != m_rows.end() ? it->second : Gtk::make_managed<DownloadRow>(m_downloads, item, m_hooks);
        m_rows[item.id] = row;
        auto* holder = Gtk::make_managed<Gtk::ListBoxRow>();
        holder->set_child(*row);
        holder->set_activatable(false);
        setAccessibleLabel(*holder, item.name);
        m_list.insert(*holder, static_cast<int>(i));
        if (it != m_rows.end())
            row->unreference();
    }
    for (auto& [id, row] : m_rows)
        if (auto* holder = dynamic_cast<Gtk::ListBoxRow*>(row->get_parent()))
            setAccessibleLabel(*holder, m_downloads.item(id)->name);
    m_scroller.set_visible(!items.empty());
    m_empty.set_visible(items.empty());
    m_clear.set_sensitive(m_downloads.hasFinishedItems());
}

} // namespace vimek::gtk
