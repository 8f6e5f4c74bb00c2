#pragma once

#include "sitetools/capture/CapturePlan.h"

#include <sigc++/connection.h>

#include <gtkmm/drawingarea.h>

#include <functional>
#include <optional>

namespace vimek {
class Browser;
}

namespace vimek::gtk {

// The dimmed layer over the page while the user drags out an area to capture. A drag of
// more than 8 points each way captures it; Space takes the whole page; Escape cancels.
class CaptureOverlay final : public Gtk::DrawingArea {
public:
    // `page` gives the widget the page is drawn in, whose points the area is given in.
    CaptureOverlay(Browser& browser, std::function<Gtk::Widget*()> page);
    ~CaptureOverlay() override;

    const std::optional<CaptureRect>& selection() const { return m_selection; }

private:
    void sync();
    void draw(const Cairo::RefPtr<Cairo::Context>& cr, int width, int height);
    void finish(const CaptureRect& area);

    Browser& m_browser;
    std::function<Gtk::Widget*()> m_page;
    std::optional<std::pair<double, double>> m_start;
    std::optional<CaptureRect> m_selection;
    sigc::connection m_changed;
};

} // namespace vimek::gtk
