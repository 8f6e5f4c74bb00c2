#pragma once

#include "model/RGB.h"

#include <gdkmm/texture.h>
#include <gtk/gtk.h>

#include <vector>

namespace vimek::gtk {

// The tour's backdrop: a ground of grey with the space colour glowing from the top left and
// the bottom right corners, each glow its colour at its opacity in its corner fading evenly
// to nothing at its radius. It is one opaque picture with a pixel for every eight of the
// window's each way, which the renderer scales up smoothly over the window: the glows are
// so gentle that nothing is lost, and one opaque picture drawn once costs the software
// renderer next to nothing beyond the plain fill it replaces, where two glows laid over a
// fill cost it a good part of a frame.
class WelcomeBackdrop {
public:
    struct Glow {
        float x;
        float y;
        float radius;
        float opacity;
    };

    // Appends the backdrop over `width` by `height`: `ground` under the glows of `colour`.
    // The picture is worked out again only when the size, the ground, the glows or the
    // colour changed since the last frame; the same picture again is no change to redraw.
    // Where something opaque drawn later covers a rectangle of it, `covered` (in whole
    // pixels) is left out: the software renderer scales the picture pixel by pixel, and the
    // miniature window hides nearly half of it.
    void append(GtkSnapshot* snapshot, int width, int height, float ground, const Glow& top, const Glow& bottom,
                const RGB& colour, const GdkRectangle* covered = nullptr);

    // Window pixels each way, at most, that one pixel of the picture spans.
    static constexpr int step = 8;

private:
    void weigh(int width, int height, const Glow& top, const Glow& bottom);
    void paint(float ground, const RGB& colour);

    // How much of the colour shows over the ground at each pixel of the picture.
    std::vector<float> m_weights;
    int m_columns = 0;
    int m_rows = 0;
    int m_width = 0;
    int m_height = 0;
    Glow m_top{};
    Glow m_bottom{};
    float m_ground = -1;
    RGB m_colour{-1, -1, -1};
    Glib::RefPtr<Gdk::Texture> m_picture;
};

} // namespace vimek::gtk
