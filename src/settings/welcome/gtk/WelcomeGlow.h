#pragma once

#include "model/RGB.h"

#include <gdkmm/texture.h>
#include <gtk/gtk.h>

namespace vimek::gtk {

// One round glow of the tour's backdrop: its colour at `opacity` in the centre, fading to
// nothing at its edge. It is painted once, small, and the renderer scales the picture up to
// the glow's size: a glow is smooth, so a small picture loses nothing, and scaling a picture
// costs the software renderer a fraction of working out a radial gradient over the window.
class WelcomeGlow {
public:
    // Appends the glow centred on (x, y), drawn only within `bounds`.
    void append(GtkSnapshot* snapshot, const graphene_rect_t& bounds, float x, float y, float radius,
                const RGB& colour, float opacity);

    // Texels across the painted picture.
    static constexpr int pictureSize = 128;

private:
    Glib::RefPtr<Gdk::Texture> m_picture;
    RGB m_colour;
    float m_opacity = -1;
};

} // namespace vimek::gtk
