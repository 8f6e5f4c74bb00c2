/*
 * Keeps a GTK list of entry ids in step with a vector of entries: the list view sees only id
 * strings, while the full entries stay in m_entries. show() compares old and new ids, stores the
 * new entries, updates rows already bound and splices the id list. The view then calls back into
 * bindRow and unbindRow, and bindRow looks its entry up by position, so m_entries must hold the
 * new order before m_ids changes. m_bound lets show() reach the rows that the splice leaves alone.
 */
#include "library/gtk/LibrarySectionList.h"

#include "library/gtk/LibraryRowView.h"
#include "ui/gtk/Accessibility.h"

#include <gtkmm/eventcontrollerkey.h>
#include <gtkmm/listitem.h>
#include <gtkmm/noselection.h>

#include <algorithm>

namespace vimek::gtk {

LibrarySectionList::LibrarySectionList(LibraryModel& model)
    : m_model(model)
    , m_ids(Gtk::StringList::create({}))
    , m_factory(Gtk::SignalListItemFactory::create())
{
    m_factory->signal_setup().connect(
        [this](const Glib::RefPtr<Gtk::ListItem>& item) { item->set_child(*Gtk::make_managed<LibraryRowView>(m_model)); });
    m_factory->signal_bind().connect([this](const Glib::RefPtr<Gtk::ListItem>& item) { bindRow(item); });
    m_factory->signal_unbind().connect([this](const Glib::RefPtr<Gtk::ListItem>& item) { unbindRow(item); });
    m_list.set_factory(m_factory);
    m_list.set_model(Gtk::NoSelection::create(m_ids));
    m_list.add_css_class("vimek-library-list");
    m_list.set_single_click_activate(true);
    m_list.set_margin_start(10);
    m_list.set_margin_end(10);
    m_list.set_margin_bottom(12);
    setAccessibleLabel(m_list, "Library");
    m_list.signal_activate().connect([this](guint position) {
        if (position < m_entries.size()) {
            // Copied, so the entry stays valid if opening it leads to show(), which replaces
            // m_entries.
            LibraryEntry entry = m_entries[position];
            m_model.open(entry);
        }
    });
    // The Menu key (or Shift+F10) opens the context menu of the row with the keyboard.
    auto keys = Gtk::EventControllerKey::create();
    keys->signal_key_pressed().connect(
        [this](guint key, guint, Gdk::ModifierType state) {
            bool shift = (state & Gdk::ModifierType::SHIFT_MASK) == Gdk::ModifierType::SHIFT_MASK;
            if (key != GDK_KEY_Menu && !(key == GDK_KEY_F10 && shift))
                return false;
            // The focus child is the list's own item widget, and the LibraryRowView is that
            // widget's first child. With no focus in the list it is null and the key passes on.
            GtkWidget* item = gtk_widget_get_focus_child(GTK_WIDGET(m_list.gobj()));
            Gtk::Widget* child = item ? Glib::wrap(item)->get_first_child() : nullptr;
            auto* row = dynamic_cast<LibraryRowView*>(child);
            if (!row)
                return false;
            row->showMenu(row->get_width() / 2.0, row->get_height() / 2.0);
            return true;
        },
        false);
    m_list.add_controller(keys);
    set_child(m_list);
    set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::AUTOMATIC);
    set_vexpand(true);
}

LibrarySectionList::~LibrarySectionList() = default;

void LibrarySectionList::show(std::vector<LibraryEntry> entries)
{
    const auto& old = m_entries;
    std::size_t common = std::min(old.size(), entries.size());
    std::size_t head = 0;
    while (head < common && old[head].id == entries[head].id)
        ++head;
    std::size_t tail = 0;
    // Stopping at common - head keeps an entry from counting in both head and tail. Going from ids
    // a, a to a gives head 1 and tail 0; a tail of 1 would make the unsigned size for `added` wrap
    // around.
    while (tail < common - head && old[old.size() - 1 - tail].id == entries[entries.size() - 1 - tail].id)
        ++tail;
    // From a b c d to a x d, head and tail are 1, so b and c are removed and x is added at
    // position 1.
    std::size_t removed = old.size() - head - tail;
    std::vector<Glib::ustring> added;
    added.reserve(entries.size() - head - tail);
    for (std::size_t i = head; i < entries.size() - tail; ++i)
        added.push_back(entries[i].id);
    // `old` refers to m_entries, so every comparison with it has to be done before this move.
    m_entries = std::move(entries);
    // The rows kept in place show their entry's new contents; the list makes and binds
    // the rest itself.
    auto refresh = [this](const LibraryEntry& entry) {
        if (auto bound = m_bound.find(entry.id); bound != m_bound.end())
            bound->second->update(entry);
    };
    for (std::size_t i = 0; i < head; ++i)
        refresh(m_entries[i]);
    for (std::size_t i = m_entries.size() - tail; i < m_entries.size(); ++i)
        refresh(m_entries[i]);
    if (removed > 0 || !added.empty())
        m_ids->splice(static_cast<guint>(head), static_cast<guint>(removed), added);
}

void LibrarySectionList::bindRow(const Glib::RefPtr<Gtk::ListItem>& item)
{
    auto* row = dynamic_cast<LibraryRowView*>(item->get_child());
    guint at = item->get_position();
    if (!row || at >= m_entries.size())
        return;
    row->update(m_entries[at]);
    m_bound[m_entries[at].id] = row;
}

void LibrarySectionList::unbindRow(const Glib::RefPtr<Gtk::ListItem>& item)
{
    auto* row = dynamic_cast<LibraryRowView*>(item->get_child());
    if (!row)
        return;
    // The id comes from the row, since m_entries may already hold the new list. If another row has
    // been bound to the same id meanwhile, its registration stays.
    if (auto bound = m_bound.find(row->entry().id); bound != m_bound.end() && bound->second == row)
        m_bound.erase(bound);
}

} // namespace vimek::gtk
