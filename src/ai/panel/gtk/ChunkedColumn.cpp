#include "ai/panel/gtk/ChunkedColumn.h"

namespace vimek::gtk {

ChunkedColumn::ChunkedColumn(int spacing)
    : Gtk::Box(Gtk::Orientation::VERTICAL, spacing)
    , m_spacing(spacing)
{
}

void ChunkedColumn::add(Gtk::Widget& widget)
{
    if (m_widgets.size() % groupSize == 0) {
        auto* group = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, m_spacing);
        // Named for the toolkit's inspector and for copies of the view, which tell the
        // groups from the widgets by it; it has no look of its own.
        group->add_css_class(groupClass);
        append(*group);
        m_groups.push_back(group);
    }
    m_groups.back()->append(widget);
    m_widgets.push_back(&widget);
}

void ChunkedColumn::truncate(std::size_t count)
{
    while (m_widgets.size() > count) {
        m_groups[(m_widgets.size() - 1) / groupSize]->remove(*m_widgets.back());
        m_widgets.pop_back();
    }
    const std::size_t groups = (count + groupSize - 1) / groupSize;
    while (m_groups.size() > groups) {
        remove(*m_groups.back());
        m_groups.pop_back();
    }
}

} // namespace vimek::gtk
