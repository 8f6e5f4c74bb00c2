#pragma once

#include "window/gtk/PageArea.h"
#include "window/gtk/PaletteBox.h"
#include "window/gtk/ToastView.h"

#include <gtkmm/cssprovider.h>
#include <gtkmm/overlay.h>

namespace vimek::gtk {

// The content of a browser window: the tinted background, the page area with its margin,
// and over it the palette and the toast.
class RootView : public Gtk::Overlay {
public:
    RootView(Browser& browser, const WindowContext& context);
    ~RootView() override;

    PageArea& pageArea() { return m_pageArea; }
    ToastView& toast() { return m_toast; }
    PaletteBox& palette() { return m_palette; }

    // The window background: the private tint, else the active space's colour mixed
    // towards the scheme's base, as "#RRGGBB".
    static std::string tintFor(const Browser& browser, bool dark);

    // Draws the window background again (the space or the colour scheme changed).
    void updateTint();

private:

    Browser& m_browser;
    PageArea m_pageArea;
    PaletteBox m_palette;
    ToastView m_toast;
    Glib::RefPtr<Gtk::CssProvider> m_tint;
    std::string m_tintText;
    sigc::connection m_changed;
};

} // namespace vimek::gtk
