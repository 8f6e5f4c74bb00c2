#pragma once

#include "ui/Theme.h"
#include "ui/gtk/AppIconPainter.h"

#include <gdkmm/texture.h>
#include <gtkmm/widget.h>

#include <future>
#include <optional>
#include <string>

namespace vimek::gtk {

// The application icon drawn in one style, at any size: it stays square, fitted into the
// space it is given and centred there. Callers give it its size with set_size_request.
class AppIconArt : public Gtk::Widget {
public:
    explicit AppIconArt(std::string style);
    ~AppIconArt() override;

    const std::string& style() const { return m_style; }
    void setStyle(std::string style);
    // A second shadow around the whole icon, as the About card casts in the accent.
    void setOuterShadow(std::optional<Shadow> shadow);

protected:
    void size_allocate_vfunc(int width, int height, int baseline) override;
    void snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot) override;

private:
    // The icon's pixels for a style and pixel size, being painted on a thread of their own.
    struct Painting {
        std::string style;
        int pixels = 0;
        std::future<AppIconPixels> result;
    };
    int pixelSide() const;

    std::string m_style;
    std::optional<Shadow> m_outerShadow;
    // The last rendering, kept while the style and pixel size stay the same.
    Glib::RefPtr<Gdk::Texture> m_texture;
    std::string m_textureStyle;
    int m_texturePixels = 0;
    std::optional<Painting> m_painting;
};

} // namespace vimek::gtk
