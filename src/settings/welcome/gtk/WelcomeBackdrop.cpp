#include "settings/welcome/gtk/WelcomeBackdrop.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace vimek::gtk {

namespace {

bool sameGlow(const WelcomeBackdrop::Glow& a, const WelcomeBackdrop::Glow& b)
{
    return a.x == b.x && a.y == b.y && a.radius == b.radius && a.opacity == b.opacity;
}

// The squared distances from a glow's centre, along one side `length` long, of the middles
// of `count` pixels of the picture spread evenly over it: where the renderer puts them when
// it scales the picture to the window.
void squaredDistances(std::vector<float>& to, int count, int length, float centre)
{
    to.resize(static_cast<std::size_t>(count));
    const float span = static_cast<float>(length) / static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
        const float d = (static_cast<float>(i) + 0.5f) * span - centre;
        to[static_cast<std::size_t>(i)] = d * d;
    }
}

// How much of a glow lets the ground through at a squared distance from its centre: all but
// its opacity at its centre, all of the ground from its radius on.
float through(const WelcomeBackdrop::Glow& glow, float squared)
{
    if (squared >= glow.radius * glow.radius)
        return 1;
    return 1 - glow.opacity * (1 - std::sqrt(squared) / glow.radius);
}

} // namespace

void WelcomeBackdrop::weigh(int width, int height, const Glow& top, const Glow& bottom)
{
    m_width = width;
    m_height = height;
    m_top = top;
    m_bottom = bottom;
    m_columns = (width + step - 1) / step;
    m_rows = (height + step - 1) / step;
    m_weights.resize(static_cast<std::size_t>(m_columns) * static_cast<std::size_t>(m_rows));
    // The bottom glow lies over the top one as a second veil of the same colour: together
    // they let through the ground where neither covers it.
    std::vector<float> topX, topY, bottomX, bottomY;
    squaredDistances(topX, m_columns, width, top.x);
    squaredDistances(topY, m_rows, height, top.y);
    squaredDistances(bottomX, m_columns, width, bottom.x);
    squaredDistances(bottomY, m_rows, height, bottom.y);
    float* weight = m_weights.data();
    for (std::size_t row = 0; row < topY.size(); ++row)
        for (std::size_t column = 0; column < topX.size(); ++column)
            *weight++ = 1 - through(top, topX[column] + topY[row]) * through(bottom, bottomX[column] + bottomY[row]);
    m_picture.reset();
}

void WelcomeBackdrop::paint(float ground, const RGB& colour)
{
    m_ground = ground;
    m_colour = colour;
    // Each pixel lies between the ground and the colour, so no channel leaves 0...255.
    const auto clamped = [](double value) { return static_cast<float>(std::clamp(value, 0.0, 1.0)); };
    const float base = clamped(ground) * 255;
    const float toRed = clamped(colour.r) * 255 - base;
    const float toGreen = clamped(colour.g) * 255 - base;
    const float toBlue = clamped(colour.b) * 255 - base;
    // Three bytes a pixel, red, green and blue, with no alpha: the software renderer takes a
    // picture without alpha as opaque and copies it onto the window instead of blending it,
    // and it takes far less to prepare each time it draws it than one with alpha. Each row
    // starts on a four-byte boundary, as the renderer's own pictures do.
    const std::size_t stride = (static_cast<std::size_t>(m_columns) * 3 + 3) & ~std::size_t{3};
    std::vector<std::uint8_t> pixels(stride * static_cast<std::size_t>(m_rows));
    const float* weight = m_weights.data();
    for (std::size_t row = 0; row < static_cast<std::size_t>(m_rows); ++row) {
        std::uint8_t* pixel = pixels.data() + row * stride;
        for (int column = 0; column < m_columns; ++column, ++weight) {
            *pixel++ = static_cast<std::uint8_t>(base + toRed * *weight + 0.5f);
            *pixel++ = static_cast<std::uint8_t>(base + toGreen * *weight + 0.5f);
            *pixel++ = static_cast<std::uint8_t>(base + toBlue * *weight + 0.5f);
        }
    }
    GBytes* bytes = g_bytes_new(pixels.data(), pixels.size());
    m_picture = Glib::wrap(gdk_memory_texture_new(m_columns, m_rows, GDK_MEMORY_R8G8B8, bytes, stride));
    g_bytes_unref(bytes);
}

void WelcomeBackdrop::append(GtkSnapshot* snapshot, int width, int height, float ground, const Glow& top,
                             const Glow& bottom, const RGB& colour, const GdkRectangle* covered)
{
    if (width <= 0 || height <= 0)
        return;
    if (width != m_width || height != m_height || !sameGlow(top, m_top) || !sameGlow(bottom, m_bottom))
        weigh(width, height, top, bottom);
    if (!m_picture || ground != m_ground || !(colour == m_colour))
        paint(ground, colour);
    graphene_rect_t bounds = GRAPHENE_RECT_INIT(0, 0, static_cast<float>(width), static_cast<float>(height));
    GdkRectangle hidden{0, 0, 0, 0};
    const GdkRectangle whole{0, 0, width, height};
    if (!covered || !gdk_rectangle_intersect(covered, &whole, &hidden)) {
        gtk_snapshot_append_texture(snapshot, m_picture->gobj(), &bounds);
        return;
    }
    // The same picture over the whole window, shown only in the bands around the covered
    // part: beside it, the full height, and above and below it, its width.
    const int right = hidden.x + hidden.width;
    const int below = hidden.y + hidden.height;
    const GdkRectangle pieces[] = {{0, 0, hidden.x, height}, {right, 0, width - right, height},
        {hidden.x, 0, hidden.width, hidden.y}, {hidden.x, below, hidden.width, height - below}};
    for (const auto& piece : pieces) {
        if (piece.width <= 0 || piece.height <= 0)
            continue;
        graphene_rect_t clip = GRAPHENE_RECT_INIT(static_cast<float>(piece.x), static_cast<float>(piece.y),
            static_cast<float>(piece.width), static_cast<float>(piece.height));
        gtk_snapshot_push_clip(snapshot, &clip);
        gtk_snapshot_append_texture(snapshot, m_picture->gobj(), &bounds);
        gtk_snapshot_pop(snapshot);
    }
}

} // namespace vimek::gtk
