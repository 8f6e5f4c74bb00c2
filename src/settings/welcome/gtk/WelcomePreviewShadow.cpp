#include "settings/welcome/gtk/WelcomePreviewShadow.h"

#include "ui/gtk/CairoShapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace vimek::gtk {

namespace {

// A soft shadow under a rounded shape: a few widening, fading copies of it.
void shadow(const Cairo::RefPtr<Cairo::Context>& cr, double x, double y, double w, double h, double r, double opacity,
    double radius, double dy)
{
    constexpr int steps = 8;
    for (int i = steps; i >= 1; --i) {
        double grow = radius * i / steps;
        roundedRectangle(cr, x - grow / 2, y + dy - grow / 2, w + grow, h + grow, r + grow / 2);
        cr->set_source_rgba(0, 0, 0, opacity / steps);
        cr->fill();
    }
}

// The shadow that shadow() draws, worked out pixel by pixel into a picture `width` by
// `height` whose top left pixel lies at (`originX`, `originY`): each copy of the shape
// covers a pixel by how far its middle lies inside the copy's edge, which along a straight
// edge is the share of the pixel the copy covers, as the painter's own edges give it, and
// at the rounded corners comes within a hair of it. Filling the eight copies through the
// painter costs several times as much.
Cairo::RefPtr<Cairo::ImageSurface> shadowPicture(int originX, int originY, int width, int height, double x, double y,
    double w, double h, double r, double opacity, double radius, double dy)
{
    constexpr int steps = 8;
    // Each copy grows by half its growth on every side and rounds its corners by as much
    // more, so all of them share one rectangle drawn in by their corners' radii: a pixel's
    // distance from any copy's edge is its distance from that rectangle, less the copy's
    // radius. (The painter keeps a corner within half the shape's side; a shape so small
    // that this bites is drawn the painter's way instead.)
    if (r < 0 || r > std::min(w, h) / 2)
        return {};
    std::array<double, steps> corners{};
    for (int i = 1; i <= steps; ++i)
        corners[static_cast<std::size_t>(i - 1)] = r + radius * i / steps / 2;
    const double innerLeft = x + r;
    const double innerRight = x + w - r;
    const double innerTop = y + dy + r;
    const double innerBottom = y + dy + h - r;
    auto picture = Cairo::ImageSurface::create(Cairo::Surface::Format::ARGB32, width, height);
    picture->flush();
    unsigned char* data = picture->get_data();
    const int stride = picture->get_stride();
    // Each copy is laid on in turn, largest first, in the painter's own whole levels: its
    // colour's opacity as the painter keeps it, times how much of the pixel the copy covers.
    const int each = static_cast<int>(std::lround(opacity / steps * 65535)) >> 8;
    const auto times = [](int a, int b) {
        const int t = a * b + 128;
        return (t + (t >> 8)) >> 8;
    };
    // The shade of a pixel the largest `n` copies cover whole, for each n.
    std::array<int, steps + 1> whole{};
    for (int n = 1; n <= steps; ++n)
        whole[static_cast<std::size_t>(n)] = each + times(whole[static_cast<std::size_t>(n - 1)], 255 - each);
    for (int row = 0; row < height; ++row) {
        auto* pixel = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(row) * stride);
        const double py = originY + row + 0.5;
        const double dyIn = std::max(innerTop - py, py - innerBottom);
        for (int column = 0; column < width; ++column) {
            const double px = originX + column + 0.5;
            const double dx = std::max(innerLeft - px, px - innerRight);
            const double outX = std::max(dx, 0.0);
            const double outY = std::max(dyIn, 0.0);
            const double reach = std::sqrt(outX * outX + outY * outY) + std::min(std::max(dx, dyIn), 0.0);
            // The larger copies cover more: those that cover the pixel whole come first and
            // give a shade worked out once, then the few that cover part of it, until one
            // misses it, as every smaller one then does.
            int i = steps - 1;
            while (i >= 0 && reach <= corners[static_cast<std::size_t>(i)] - 0.5)
                --i;
            int shade = whole[static_cast<std::size_t>(steps - 1 - i)];
            for (; i >= 0; --i) {
                const double covered = 0.5 - (reach - corners[static_cast<std::size_t>(i)]);
                if (covered <= 0)
                    break;
                const int laid = times(each, static_cast<int>(std::min(covered, 1.0) * 255 + 0.5));
                shade = laid + times(shade, 255 - laid);
            }
            // Premultiplied black: only the opacity is set.
            pixel[column] = static_cast<std::uint32_t>(shade) << 24;
        }
    }
    picture->mark_dirty();
    return picture;
}

// Fills `area` of `cr` from `picture`, whose top left pixel stands at `origin`, repeating it
// where the area reaches past it.
void paintFrom(const Cairo::RefPtr<Cairo::Context>& cr, const Cairo::RefPtr<Cairo::ImageSurface>& picture,
    double originX, double originY, const Gdk::Rectangle& area)
{
    auto pattern = Cairo::SurfacePattern::create(picture);
    pattern->set_extend(Cairo::Pattern::Extend::REPEAT);
    pattern->set_filter(Cairo::SurfacePattern::Filter::NEAREST);
    pattern->set_matrix(Cairo::translation_matrix(-originX, -originY));
    cr->set_source(pattern);
    cr->rectangle(area.get_x(), area.get_y(), area.get_width(), area.get_height());
    cr->fill();
}

// A piece of `picture`, `width` by `height` pixels from (x, y), as a picture of its own.
Cairo::RefPtr<Cairo::ImageSurface> pieceOf(const Cairo::RefPtr<Cairo::ImageSurface>& picture, int x, int y, int width,
    int height)
{
    auto piece = Cairo::ImageSurface::create(Cairo::Surface::Format::ARGB32, width, height);
    auto cr = Cairo::Context::create(piece);
    cr->set_operator(Cairo::Context::Operator::SOURCE);
    cr->set_source(picture, -x, -y);
    cr->paint();
    piece->flush();
    return piece;
}

} // namespace

// The soft shadow of a rounded shape, for an opaque fill of the shape to cover (or, when
// `covered` is false, a see-through one). The software renderer works a shadow out over
// all the ground it is given, and most of a covered one would lie under the shape: only the
// strips along its edges and corners are given, each on its own, lined up on whole pixels
// so that they meet without a seam. The shape's middle is left out.
//
// Along the straight stretch of each side every copy of the shape is straight too, so the
// shadow there is the same in every row (or column) across it. The shadow is worked out
// once for the same shape shortened to one pixel of straight side each way, and its
// corners are copied out and its middle row and column repeated along the sides.
void appendPreviewShadow(const Glib::RefPtr<Gtk::Snapshot>& snapshot, double x, double y, double w, double h, double r,
    double opacity, double radius, double dy, bool covered)
{
    // How far the widest copy of the shape reaches past it, and a pixel to spare.
    const double reach = radius / 2 + std::abs(dy) + 1;
    const int left = static_cast<int>(std::floor(x - reach));
    const int right = static_cast<int>(std::ceil(x + w + reach));
    const int top = static_cast<int>(std::floor(y - reach));
    const int bottom = static_cast<int>(std::ceil(y + h + reach));
    const int innerLeft = static_cast<int>(std::ceil(x + r));
    const int innerRight = static_cast<int>(std::floor(x + w - r));
    const int innerTop = static_cast<int>(std::ceil(y + r));
    const int innerBottom = static_cast<int>(std::floor(y + h - r));
    std::vector<Gdk::Rectangle> pieces;
    if (covered && innerRight > innerLeft && innerBottom > innerTop) {
        pieces = {{left, top, innerLeft - left, bottom - top}, {innerRight, top, right - innerRight, bottom - top},
            {innerLeft, top, innerRight - innerLeft, innerTop - top},
            {innerLeft, innerBottom, innerRight - innerLeft, bottom - innerBottom}};
    } else {
        pieces = {{left, top, right - left, bottom - top}};
    }
    // The columns between the copies' left and right corners, and the rows between their
    // top and bottom corners (which `dy` moves), are all alike.
    const int straightLeft = innerLeft;
    const int straightTop = static_cast<int>(std::ceil(y + dy + r));
    const int across = innerRight - innerLeft - 1;
    const int down = static_cast<int>(std::floor(y + dy + h - r)) - straightTop - 1;
    if (across < 0 || down < 0) {
        for (const auto& piece : pieces)
            shadow(snapshot->append_cairo(piece), x, y, w, h, r, opacity, radius, dy);
        return;
    }
    // The shortened shape's shadow: the same to the pixel at its corners, since it is
    // shorter by whole pixels.
    auto small = shadowPicture(left, top, right - left - across, bottom - top - down, x, y, w - across, h - down, r,
        opacity, radius, dy);
    if (!small) {
        for (const auto& piece : pieces)
            shadow(snapshot->append_cairo(piece), x, y, w, h, r, opacity, radius, dy);
        return;
    }
    auto column = pieceOf(small, straightLeft - left, 0, 1, small->get_height());
    auto row = pieceOf(small, 0, straightTop - top, small->get_width(), 1);
    auto middle = pieceOf(small, straightLeft - left, straightTop - top, 1, 1);
    // The shadow's bands each way: before the straight stretch, along it, after it.
    const int xs[] = {left, straightLeft, straightLeft + across + 1, right};
    const int ys[] = {top, straightTop, straightTop + down + 1, bottom};
    for (const auto& piece : pieces) {
        auto cr = snapshot->append_cairo(piece);
        for (int band = 0; band < 3; ++band) {
            for (int stretch = 0; stretch < 3; ++stretch) {
                auto area = Gdk::Rectangle(xs[stretch], ys[band], xs[stretch + 1] - xs[stretch], ys[band + 1] - ys[band]);
                area.intersect(piece);
                if (area.has_zero_area())
                    continue;
                // Past the straight stretch, the shortened shadow lies that much nearer.
                const double shiftX = stretch == 2 ? across : 0;
                const double shiftY = band == 2 ? down : 0;
                if (stretch == 1 && band == 1)
                    paintFrom(cr, middle, 0, 0, area);
                else if (stretch == 1)
                    paintFrom(cr, column, 0, top + shiftY, area);
                else if (band == 1)
                    paintFrom(cr, row, left + shiftX, 0, area);
                else
                    paintFrom(cr, small, left + shiftX, top + shiftY, area);
            }
        }
    }
}

} // namespace vimek::gtk
