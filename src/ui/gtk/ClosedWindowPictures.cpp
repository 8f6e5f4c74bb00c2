#include "ui/gtk/ClosedWindowPictures.h"

#include <gsk/gl/gskglrenderer.h>
#include <gtk/gtk.h>

namespace vimek::gtk {

namespace {

// Runs as any widget starts to leave the screen for good, before its own handlers: a window
// about to go still has its renderer, which shares the store of pictures with every other
// GL renderer of the display, so one frame drawn with it counts for all of them.
gboolean drawEmptyFrameAsWindowCloses(GSignalInvocationHint*, guint, const GValue* values, gpointer)
{
    auto* widget = static_cast<GtkWidget*>(g_value_get_object(&values[0]));
    if (!GTK_IS_NATIVE(widget))
        return TRUE;
    GskRenderer* renderer = gtk_native_get_renderer(GTK_NATIVE(widget));
    // The cairo renderer keeps no pictures between frames.
    if (!renderer || !GSK_IS_GL_RENDERER(renderer) || !gsk_renderer_is_realized(renderer))
        return TRUE;
    const graphene_rect_t pixel = GRAPHENE_RECT_INIT(0, 0, 1, 1);
    const GdkRGBA clear{0, 0, 0, 0};
    GskRenderNode* empty = gsk_color_node_new(&clear, &pixel);
    if (GdkTexture* drawn = gsk_renderer_render_texture(renderer, empty, &pixel))
        g_object_unref(drawn);
    gsk_render_node_unref(empty);
    // Kept for every window that closes after this one.
    return TRUE;
}

} // namespace

void forgetPicturesOfClosedWindows()
{
    static const bool installed = [] {
        // The signal exists once the widget class has been made.
        gpointer widgetClass = g_type_class_ref(GTK_TYPE_WIDGET);
        g_signal_add_emission_hook(g_signal_lookup("unrealize", GTK_TYPE_WIDGET), 0, drawEmptyFrameAsWindowCloses,
            nullptr, nullptr);
        g_type_class_unref(widgetClass);
        return true;
    }();
    (void)installed;
}

} // namespace vimek::gtk
