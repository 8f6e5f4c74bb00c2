#include "app/gtk/ToolkitRendering.h"

#include <epoxy/gl.h>
#include <gdk/gdk.h>
#include <glib.h>
#include <gtkmm/window.h>

namespace vimek::gtk {

std::optional<std::string> displayGLRenderer()
{
    GdkDisplay* display = gdk_display_get_default();
    if (!display)
        return std::nullopt;
    GError* error = nullptr;
    GdkGLContext* context = gdk_display_create_gl_context(display, &error);
    std::optional<std::string> renderer;
    if (context && gdk_gl_context_realize(context, &error)) {
        gdk_gl_context_make_current(context);
        if (const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER)))
            renderer = name;
        gdk_gl_context_clear_current();
    }
    if (error)
        g_error_free(error);
    if (context)
        g_object_unref(context);
    return renderer;
}

void skipGLWithoutGraphicsDevice()
{
    if (g_getenv("GSK_RENDERER") || g_getenv("GDK_DEBUG") || hasGraphicsDevice())
        return;
    // Web processes inherit both, so they skip the driver too. The engine's own check of
    // the toolkit's GL is skipped with its GL renderer, which would otherwise warn that it
    // found none; its pages draw in shared memory, as they do on a CPU rasteriser.
    g_setenv("GDK_DEBUG", "gl-disable", FALSE);
    g_setenv("WEBKIT_DISABLE_DMABUF_RENDERER", "1", FALSE);
}

RenderingChoice applyRenderingChoice(Gtk::Application& application)
{
    const char* user = g_getenv("GSK_RENDERER");
    RenderingChoice choice = chooseRendering(user ? std::optional<std::string_view>(user) : std::nullopt, displayGLRenderer());
    if (!choice.toolkitRenderer)
        return choice;
    // The toolkit reads GSK_RENDERER once, when it makes the renderer of the first window it
    // shows, so the variable must be set after the display has opened (the GL check needs
    // it) and before any window appears. No other thread reads the environment this early.
    g_setenv("GSK_RENDERER", choice.toolkitRenderer->c_str(), TRUE);
    // Once the first window has its renderer the variable has done its work; taking it away
    // keeps it from reaching the applications the browser opens links and files with.
    auto connection = std::make_shared<sigc::connection>();
    *connection = application.signal_window_added().connect([connection](Gtk::Window* window) {
        connection->disconnect();
        window->signal_realize().connect([] { g_unsetenv("GSK_RENDERER"); }, true);
    });
    return choice;
}

} // namespace vimek::gtk
