#pragma once

#include "ui/Color.h"

#include <cairo.h>
#include <cairomm/context.h>

namespace vimek::gtk {

// Adds a rectangle with rounded corners to the path as a closed sub-path of its own. The
// radius is kept within half the rectangle's width and height, and is never negative.
void roundedRectangle(cairo_t* cr, double x, double y, double width, double height, double radius);
void roundedRectangle(const Cairo::RefPtr<Cairo::Context>& cr, double x, double y, double width, double height,
                      double radius);

void setSourceColor(const Cairo::RefPtr<Cairo::Context>& cr, const Color& color);

} // namespace vimek::gtk
