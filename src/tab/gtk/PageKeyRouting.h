#pragma once

typedef struct _GtkWindow GtkWindow;

namespace vimek {

// Lets the page of a site that owns its shortcuts take the browser's web-app shortcuts
// (Ctrl+T, Ctrl+W, Ctrl+L, Ctrl+K, Ctrl+1 to 9, Ctrl+Shift+brackets) while one of its web
// views has the focus. The application's accelerators act in the window's capture phase,
// before any view sees a key, so this router sits in front of them: it hands such a key
// straight to the focused view and stops it there. Every other key, and these keys on
// other sites, keep their usual way to the menu's shortcuts. Call once per window, after
// the window has its application.
void routePageKeys(GtkWindow* window);

} // namespace vimek
