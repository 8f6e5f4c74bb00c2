#include "sidebar/gtk/FaviconView.h"

#include "platform/HostNames.h"
#include "platform/Settings.h"
#include "sidebar/FaviconLook.h"
#include "tab/Tab.h"
#include "ui/gtk/Accessibility.h"
#include "ui/gtk/CairoShapes.h"

#include <gdkmm/general.h>
#include <gdkmm/pixbufloader.h>
#include <pangomm/layout.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <numbers>

namespace vimek {

FaviconView::FaviconView(const Tab& tab, Settings& settings, int size)
    : m_tab(&tab)
    , m_settings(settings)
    , m_size(size)
{
    set_content_width(size);
    set_content_height(size);
    set_valign(Gtk::Align::CENTER);
    set_halign(Gtk::Align::CENTER);
    // The icon always stands beside the tab's title or inside a control named after it.
    hideFromAccessibility(*this);
}

void FaviconView::update()
{
    set_opacity(m_tab->hasPage() ? 1.0 : 0.55);
    // Another tab of the site may have fetched its icon since this one was drawn.
    if (!m_hostImage)
        m_askAgain = true;
    queue_draw();
}

void FaviconView::show(const Tab& tab)
{
    if (m_tab == &tab)
        return;
    m_tab = &tab;
    // The icon is looked up again for the new tab's host when it next draws.
    m_iconHost.clear();
    m_hostImage = {};
    m_askAgain = false;
    update();
}

Glib::RefPtr<Gdk::Pixbuf> FaviconView::favicon(const std::string& host)
{
    // The cache's icon for the host the tab is on now, which a restored or sleeping tab
    // shows before its page loads; else the icon the tab was given.
    if (host != m_iconHost || m_askAgain) {
        m_iconHost = host;
        m_askAgain = false;
        m_hostImage = host.empty() ? nullptr : FaviconCache::shared().imageForHost(host);
    }
    FaviconImagePtr image = m_hostImage ? m_hostImage : m_tab->favicon();
    if (image == m_shownImage)
        return m_icon;
    m_shownImage = image;
    m_icon.reset();
    if (!image || image->png.empty())
        return m_icon;
    try {
        auto loader = Gdk::PixbufLoader::create();
        loader->write(reinterpret_cast<const guint8*>(image->png.data()), image->png.size());
        loader->close();
        m_icon = loader->get_pixbuf();
    } catch (const Glib::Error&) {
        // A picture the cache let through but the loader cannot read draws as no icon.
        m_icon.reset();
    }
    return m_icon;
}

FaviconView::Look FaviconView::look()
{
    Look look;
    look.color = get_style_context()->get_color();
    const std::string colour = look.color.to_string();
    if (!m_settings.boolValue("letters", false)) {
        if ((look.icon = favicon(displayHost(m_tab->record().url)))) {
            // The picture decoded from the cache's image, named by that image, which the
            // picture keeps so that no other image takes its name.
            look.image = m_shownImage;
            look.key = "icon " + std::to_string(reinterpret_cast<std::uintptr_t>(m_shownImage.get()));
            return look;
        }
    } else if (auto letter = faviconLetter(m_tab->record().url, m_tab->displayTitle()); letter.letter && letter.isLetter) {
        look.letter = *letter.letter;
        look.hue = letter.hue;
        look.key = "letter " + *look.letter + " " + std::to_string(letter.hue);
        return look;
    }
    look.key = "globe " + colour;
    return look;
}

void FaviconView::draw(const Cairo::RefPtr<Cairo::Context>& cr, const Glib::RefPtr<Pango::Layout>& layout, int width,
    int height, const Look& look)
{
    double s = std::min(width, height);
    double x0 = (width - s) / 2;
    double y0 = (height - s) / 2;

    if (const auto& icon = look.icon) {
        cr->save();
        gtk::roundedRectangle(cr, x0, y0, s, s, 4);
        cr->clip();
        cr->translate(x0, y0);
        cr->scale(s / icon->get_width(), s / icon->get_height());
        Gdk::Cairo::set_source_pixbuf(cr, icon, 0, 0);
        cr->paint();
        cr->restore();
        return;
    }
    if (look.letter) {
        auto tile = Gdk::RGBA();
        tile.set_hsv(look.hue * 360.0, 0.45, 0.72);
        gtk::roundedRectangle(cr, x0, y0, s, s, 0.28 * s);
        cr->set_source_rgb(tile.get_red(), tile.get_green(), tile.get_blue());
        cr->fill();
        layout->set_text(*look.letter);
        Pango::FontDescription font;
        font.set_family("sans");
        font.set_weight(Pango::Weight::BOLD);
        font.set_absolute_size(0.6 * s * PANGO_SCALE);
        layout->set_font_description(font);
        int tw = 0, th = 0;
        layout->get_pixel_size(tw, th);
        cr->set_source_rgb(1, 1, 1);
        cr->move_to(x0 + (s - tw) / 2, y0 + (s - th) / 2);
        layout->show_in_cairo_context(cr);
        return;
    }
    // The globe: a circle with its equator and one meridian, in the secondary colour.
    const Gdk::RGBA& color = look.color;
    double r = 0.39 * s;
    double cx = x0 + s / 2, cy = y0 + s / 2;
    cr->set_source_rgba(color.get_red(), color.get_green(), color.get_blue(), 0.55);
    cr->set_line_width(std::max(1.0, s / 14));
    cr->arc(cx, cy, r, 0, 2 * std::numbers::pi);
    cr->stroke();
    cr->move_to(cx - r, cy);
    cr->line_to(cx + r, cy);
    cr->stroke();
    cr->save();
    cr->translate(cx, cy);
    cr->scale(0.45, 1);
    cr->arc(0, 0, r, 0, 2 * std::numbers::pi);
    cr->restore();
    cr->stroke();
}

Glib::RefPtr<Gdk::Texture> FaviconView::picture(const Look& look, int width, int height)
{
    const int scale = std::max(1, get_scale_factor());
    const std::string key = look.key + " " + std::to_string(width) + "x" + std::to_string(height) + "@" + std::to_string(scale);
    // The pictures of every view, few in number: a site's icon, a letter and the globe at
    // the sizes they show at. Past the bound (a column of thousands of sites in letters)
    // they are drawn afresh as they show.
    struct Picture {
        Glib::RefPtr<Gdk::Texture> texture;
        FaviconImagePtr image;
    };
    // Never taken apart: at the program's end the toolkit that drew them may be gone.
    static auto& pictures = *new std::map<std::string, Picture>;
    constexpr size_t bound = 512;
    if (auto it = pictures.find(key); it != pictures.end())
        return it->second.texture;
    auto surface = Cairo::ImageSurface::create(Cairo::Surface::Format::ARGB32, width * scale, height * scale);
    cairo_surface_set_device_scale(surface->cobj(), scale, scale);
    {
        auto cr = Cairo::Context::create(surface);
        draw(cr, create_pango_layout(""), width, height, look);
    }
    surface->flush();
    GBytes* bytes = g_bytes_new(surface->get_data(), static_cast<gsize>(surface->get_stride()) * height * scale);
    Glib::RefPtr<Gdk::Texture> texture = Glib::wrap(
        gdk_memory_texture_new(width * scale, height * scale, GDK_MEMORY_DEFAULT, bytes, surface->get_stride()));
    g_bytes_unref(bytes);
    if (pictures.size() >= bound)
        pictures.clear();
    pictures.emplace(key, Picture{texture, look.image});
    return texture;
}

void FaviconView::snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot)
{
    const int width = get_width();
    const int height = get_height();
    if (width <= 0 || height <= 0)
        return;
    auto texture = picture(look(), width, height);
    graphene_rect_t bounds = GRAPHENE_RECT_INIT(0, 0, float(width), float(height));
    gtk_snapshot_append_texture(snapshot->gobj(), texture->gobj(), &bounds);
}

} // namespace vimek
