#pragma once

#include <gtkmm/box.h>
#include <gtkmm/widget.h>

namespace vimek::gtk {

// The buttons at the foot of the agent's approval and question cards: what declines at the
// leading edge and what answers at the trailing one, on one line where they fit. Where the
// card is too narrow for both, the trailing buttons go onto a line of their own below,
// still at the trailing edge, so no button is cut down or pushes the card past the panel.
class CardButtonRow : public Gtk::Widget {
public:
    static constexpr int spacing = 6;

    CardButtonRow();
    ~CardButtonRow() override;

    Gtk::Box& start() { return m_start; }
    Gtk::Box& end() { return m_end; }

protected:
    Gtk::SizeRequestMode get_request_mode_vfunc() const override;
    void measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural, int& minimumBaseline,
        int& naturalBaseline) const override;
    void size_allocate_vfunc(int width, int height, int baseline) override;

private:
    bool oneLine(int width) const;
    void release();

    Gtk::Box m_start{Gtk::Orientation::HORIZONTAL, spacing};
    Gtk::Box m_end{Gtk::Orientation::HORIZONTAL, spacing};
    bool m_parented = false;
    sigc::connection m_destroyed;
};

} // namespace vimek::gtk
