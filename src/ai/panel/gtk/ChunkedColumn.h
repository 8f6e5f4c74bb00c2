#pragma once

#include <gtkmm/box.h>

#include <cstddef>
#include <vector>

namespace vimek::gtk {

// A vertical column of widgets that only ever grows or is cut back at its end, as an
// answer's blocks and a list's rows are while they stream. The widgets are held in
// groups of a few, so a widget added at the end makes GTK measure, lay out and draw again
// only its own group and the few groups beside it: the groups before it keep their sizes
// and their drawing, and a batch that adds one block to an answer hundreds of blocks long
// costs about what it costs in a short one. It looks as one box with `spacing` between
// every two widgets.
class ChunkedColumn : public Gtk::Box {
public:
    explicit ChunkedColumn(int spacing);

    // How many widgets a group holds.
    static constexpr std::size_t groupSize = 16;
    // The style class of a group.
    static constexpr const char* groupClass = "vimek-column-group";

    void add(Gtk::Widget& widget);
    // Removes every widget from `count` on.
    void truncate(std::size_t count);
    std::size_t size() const { return m_widgets.size(); }
    Gtk::Widget& at(std::size_t index) const { return *m_widgets[index]; }

private:
    int m_spacing;
    std::vector<Gtk::Widget*> m_widgets;
    std::vector<Gtk::Box*> m_groups;
};

} // namespace vimek::gtk
