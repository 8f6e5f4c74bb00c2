#pragma once

#include <gtkmm/drawingarea.h>

#include <sigc++/connection.h>

#include <optional>
#include <utility>

namespace vimek {
class Browser;
}

namespace vimek::gtk {

// The strip between the two panes of a split. Dragging it moves the share of the width
// the left pane gets; a double click makes the panes even; with the keyboard focus on it,
// Left and Right move the share a step. A screen reader hears the share as a percentage.
class SplitDivider : public Gtk::DrawingArea {
public:
    explicit SplitDivider(Browser& browser);
    ~SplitDivider() override;

    bool hovered() const { return m_hover; }
    bool dragging() const { return m_dragging; }

private:
    void draw(const Cairo::RefPtr<Cairo::Context>& cr, int width, int height);
    void updateValue();
    // The width of the whole split view, which a drag's distance is measured against.
    double splitWidth() const;

    Browser& m_browser;
    bool m_hover = false;
    bool m_dragging = false;
    std::optional<double> m_startRatio;
    double m_startX = 0;
    // Where on the window the first press of the presses counted so far fell, and how many.
    std::optional<std::pair<double, double>> m_firstPress;
    int m_presses = 0;
    double m_shownRatio = -1;
    sigc::connection m_changed;
};

} // namespace vimek::gtk
