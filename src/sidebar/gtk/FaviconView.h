#pragma once

#include "tab/FaviconCache.h"

#include <gdkmm/pixbuf.h>
#include <gdkmm/texture.h>
#include <gtkmm/drawingarea.h>
#include <gtkmm/snapshot.h>

#include <optional>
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

protected:
    // Paints the picture of what the icon shows now, drawn once for every view that shows
    // the same at the same size: the globe and a site's letter tile are the same in many
    // rows of a column, and a row's icon is the same from one frame to the next.
    void snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot) override;

private:
    // What the icon shows: the site's picture, its letter tile or the globe, in a colour.
    struct Look {
        Glib::RefPtr<Gdk::Pixbuf> icon;
        // The cache's image the icon was decoded from, kept while its picture is.
        FaviconImagePtr image;
        std::optional<std::string> letter;
        double hue = 0;
        Gdk::RGBA color;
        // Names the look among all views' pictures.
        std::string key;
    };
    Look look();
    static void draw(const Cairo::RefPtr<Cairo::Context>& cr, const Glib::RefPtr<Pango::Layout>& layout, int width,
        int height, const Look& look);
    Glib::RefPtr<Gdk::Texture> picture(const Look& look, int width, int height);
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
