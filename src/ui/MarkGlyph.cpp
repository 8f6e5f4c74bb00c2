/*
 * Places ring, stem and hole with one scale; the stem's right edge, 628 + 90 = 718, meets the
 * ring's, 512 + 206.
 */
#include "ui/MarkGlyph.h"

namespace vimek {

MarkGlyph MarkGlyph::in(double x, double y, double width)
{
    const double u = width / 1024.0;
    return MarkGlyph{
        {x + 512 * u, y + 512 * u, 206 * u},
        {x + 628 * u, y + 306 * u, 90 * u, 412 * u, 45 * u},
        {x + 512 * u, y + 512 * u, 110 * u},
    };
}

} // namespace vimek
