#pragma once

#include <gdkmm/pixbuf.h>
#include <gtkmm/drawingarea.h>

#include <string>

namespace vimek {

class Settings;
class Tab;

// A tab's site icon at a given size: the site's favicon, or (when the setting `letters`
// asks for it) a coloured tile with the site's first letter, or a globe. A sleeping tab's
// icon is dimmed. update() redraws it after the tab changed.
class FaviconView final : public Gtk::DrawingArea {
public:
    FaviconView(const Tab& tab, Settings& settings, int size);

    void update();

private:
    void draw(const Cairo::RefPtr<Cairo::Context>& cr, int width, int height);
    Glib::RefPtr<Gdk::Pixbuf> favicon(const std::string& host);

    const Tab& m_tab;
    Settings& m_settings;
    int m_size;
    std::string m_iconHost;
    Glib::RefPtr<Gdk::Pixbuf> m_icon;
};

} // namespace vimek
