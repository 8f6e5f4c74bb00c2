#pragma once

#include "model/RGB.h"
#include "ui/gtk/FrameAnimator.h"

#include <gtkmm/widget.h>

#include <string>
#include <vector>

namespace vimek::gtk {

// A sample tab of the miniature window: a site's name and its tile colour.
struct PreviewSite {
    std::string name;
    RGB color;
};

// The tour's miniature browser window, drawn from the choices made so far: the space
// colour tints its body, the layout puts the tabs down the side or across the top, the
// material makes it solid or glass, and favicons show as colour tiles or letters. It takes
// no clicks and holds no state; the tour sets its inputs and it redraws.
class WelcomePreview : public Gtk::Widget {
public:
    explicit WelcomePreview(std::vector<PreviewSite> sites);

    void setColor(const std::string& color);
    void setLayout(const std::string& layout);
    void setLetters(bool letters);
    void setMaterial(const std::string& material);

    // The part of the preview, in its own coordinates, that its opaque body covers whole
    // (all but the rows of its rounded corners), or an empty rectangle where what lies
    // under it shows through.
    Gdk::Rectangle coveredArea() const;

    // The five sample sites the tour shows.
    static std::vector<PreviewSite> tourSites();

protected:
    void snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot) override;
    void measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural, int& minimumBaseline,
        int& naturalBaseline) const override;

private:
    // The rounding of the body's corners.
    static constexpr int cornerRadius = 14;

    // The body's tint as drawn now: on its way from one colour's tint to the next.
    RGB tintNow() const;

    std::vector<PreviewSite> m_sites;
    std::string m_color;
    RGB m_tintFrom;
    RGB m_tintTo;
    FrameAnimator m_tintProgress;
    std::string m_layout = "side";
    // 0 with the tabs down the side, 1 with them across the top.
    FrameAnimator m_layoutProgress;
    // A layout set before the first drawing is simply there when the window appears.
    bool m_drawn = false;
    bool m_letters = false;
    std::string m_material = "solid";
};

} // namespace vimek::gtk
