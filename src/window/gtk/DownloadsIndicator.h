#pragma once

#include "downloads/Downloads.h"

#include <gtkmm/button.h>
#include <gtkmm/drawingarea.h>

#include <functional>

namespace vimek::gtk {

// The ring in the space bar while files download: the running downloads' average progress,
// a tooltip "2 downloading · 40%", and a press opens the Downloads panel. Hidden, taking no
// room, while nothing runs.
class DownloadsIndicator final : public Gtk::Button {
public:
    DownloadsIndicator(Downloads& downloads, std::function<void()> open);
    ~DownloadsIndicator() override;

    double fraction() const { return m_fraction; }

private:
    void sync();
    void draw(const Cairo::RefPtr<Cairo::Context>& cr, int width, int height);

    Downloads& m_downloads;
    std::function<void()> m_open;
    Gtk::DrawingArea m_ring;
    double m_fraction = 0;
    sigc::connection m_changed;
    sigc::connection m_tick;
};

} // namespace vimek::gtk
