#include "ui/gtk/AppIconArt.h"

#include "ui/gtk/Theme.h"

#include <gtkmm/snapshot.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>

namespace vimek::gtk {

AppIconArt::AppIconArt(std::string style)
    : Glib::ObjectBase("VimekAppIconArt")
    , m_style(std::move(style))
{
    add_css_class("vimek-app-icon");
    g_object_set(gobj(), "accessible-role", GTK_ACCESSIBLE_ROLE_IMG, nullptr);
}

AppIconArt::~AppIconArt() = default;

void AppIconArt::setStyle(std::string style)
{
    if (style == m_style)
        return;
    m_style = std::move(style);
    queue_draw();
}

void AppIconArt::setOuterShadow(std::optional<Shadow> shadow)
{
    m_outerShadow = shadow;
    queue_draw();
}

int AppIconArt::pixelSide() const
{
    return std::min(get_width(), get_height()) * std::max(1, get_scale_factor());
}

void AppIconArt::size_allocate_vfunc(int width, int height, int baseline)
{
    Gtk::Widget::size_allocate_vfunc(width, height, baseline);
    // The icon takes a good part of a millisecond to paint. Once its size is known, which
    // is a while before the frame that draws it, it is painted beside the main thread while
    // that lays out and draws the rest, instead of holding the frame back by that much.
    const int pixels = pixelSide();
    if (pixels <= 0 || (m_texture && m_textureStyle == m_style && m_texturePixels == pixels)
        || (m_painting && m_painting->style == m_style && m_painting->pixels == pixels))
        return;
    m_painting.emplace(Painting{m_style, pixels,
        std::async(std::launch::async, [style = m_style, pixels] { return appIconPixels(style, pixels); })});
}

void AppIconArt::snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot)
{
    const int side = std::min(get_width(), get_height());
    if (side <= 0)
        return;
    const int pixels = pixelSide();
    if (!m_texture || m_textureStyle != m_style || m_texturePixels != pixels) {
        if (m_painting && m_painting->style == m_style && m_painting->pixels == pixels)
            m_texture = appIconTexture(m_painting->result.get());
        else
            m_texture = appIconTexture(m_style, pixels);
        m_painting.reset();
        m_textureStyle = m_style;
        m_texturePixels = pixels;
    }
    auto* s = snapshot->gobj();
    const float x = (get_width() - side) / 2.0f;
    const float y = (get_height() - side) / 2.0f;
    graphene_rect_t rect = GRAPHENE_RECT_INIT(x, y, float(side), float(side));
    if (m_outerShadow) {
        GskShadow shadow;
        shadow.color = *toRgba(m_outerShadow->color).gobj();
        shadow.dx = float(m_outerShadow->dx);
        shadow.dy = float(m_outerShadow->dy);
        shadow.radius = float(m_outerShadow->blur);
        gtk_snapshot_push_shadow(s, &shadow, 1);
    }
    gtk_snapshot_append_texture(s, m_texture->gobj(), &rect);
    if (m_outerShadow)
        gtk_snapshot_pop(s);
}

} // namespace vimek::gtk
