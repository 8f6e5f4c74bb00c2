#pragma once

#include "tab/FaviconCache.h"

#include <gdkmm/pixbuf.h>
#include <gtkmm/drawingarea.h>

#include <string>

namespace vimek {

class Settings;
class Tab;

// A tab's site icon at a given size: the site's favicon, or (when the setting `letters`
// asks for it) a coloured tile with the site's first letter, or a globe. A sleeping tab's
// icon is dimmed. update() redraws it after the tab changed; a site whose icon was not
// known at the last drawing is asked for again then, so an icon that arrives later shows.
class FaviconView final : public Gtk::DrawingArea {
public:
    FaviconView(const Tab& tab, Settings& settings, int size);

    void update();
    // Shows another tab's icon (the row holding it was given another tab).
    void show(const Tab& tab);

private:
    void draw(const Cairo::RefPtr<Cairo::Context>& cr, int width, int height);
    Glib::RefPtr<Gdk::Pixbuf> favicon(const std::string& host);

    const Tab* m_tab;
    Settings& m_settings;
    int m_size;
    // The cache's icon for the tab's host, asked for when the host changes and, after a
    // miss, again at the next update.
    std::string m_iconHost;
    FaviconImagePtr m_hostImage;
    bool m_askAgain = false;
    // The picture drawn, decoded once from the image it came from.
    FaviconImagePtr m_shownImage;
    Glib::RefPtr<Gdk::Pixbuf> m_icon;
};

} // namespace vimek
