/*
 * Adds shapes and colours to cairo contexts, with the C++ form of roundedRectangle handing its
 * underlying context to the C one, so both build the same path.
 */
#include "ui/gtk/CairoShapes.h"

#include <algorithm>
#include <numbers>

namespace vimek::gtk {

void roundedRectangle(cairo_t* cr, double x, double y, double width, double height, double radius)
{
    // A 100 by 20 rectangle with a radius of 16 gets 10, which makes its short ends half circles.
    const double r = std::max(0.0, std::min({radius, width / 2, height / 2}));
    constexpr double pi = std::numbers::pi;
    cairo_new_sub_path(cr);
    // Cairo joins each arc to the end of the one before with a straight line, which draws the
    // sides.
    cairo_arc(cr, x + width - r, y + r, r, -pi / 2, 0);
    cairo_arc(cr, x + width - r, y + height - r, r, 0, pi / 2);
    cairo_arc(cr, x + r, y + height - r, r, pi / 2, pi);
    cairo_arc(cr, x + r, y + r, r, pi, 3 * pi / 2);
    cairo_close_path(cr);
}

void roundedRectangle(const Cairo::RefPtr<Cairo::Context>& cr, double x, double y, double width, double height,
                      double radius)
{
    roundedRectangle(cr->cobj(), x, y, width, height, radius);
}

void setSourceColor(const Cairo::RefPtr<Cairo::Context>& cr, const Color& color)
{
    cr->set_source_rgba(color.red, color.green, color.blue, color.alpha);
}

} // namespace vimek::gtk
