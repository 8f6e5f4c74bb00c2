#pragma once

#include "settings/welcome/WelcomeMotion.h"
#include "ui/gtk/FrameAnimator.h"

#include <gsk/gsk.h>
#include <graphene.h>
#include <gtkmm/widget.h>

#include <vector>

namespace vimek::gtk {

// Holds the tour's current step page. A new page takes the old one's place at once, for
// the keys, the pointer and screen readers alike; on screen it rises into place while
// fading in, and the old page, drawn as it last looked, fades out where it stood. With no
// rise, the two simply cross-fade.
class WelcomeStepHost : public Gtk::Widget {
public:
    explicit WelcomeStepHost(double rise = stepRise);
    ~WelcomeStepHost() override;

    // Shows `page` (a managed widget) in place of the current one, moving on `curve`.
    void show(Gtk::Widget& page, Curve curve);
    Gtk::Widget* page() const { return m_page; }

protected:
    Gtk::SizeRequestMode get_request_mode_vfunc() const override;
    void measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural, int& minimumBaseline,
        int& naturalBaseline) const override;
    void size_allocate_vfunc(int width, int height, int baseline) override;
    void snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot) override;

private:
    // Where the host stands in its parent, so the old page stays put if the host moves.
    graphene_point_t originInParent() const;
    void dropLeaving();
    void releaseRetired();

    Gtk::Widget* m_page = nullptr;
    // The current page as last drawn, kept to fade it out once it is replaced.
    GskRenderNode* m_drawn = nullptr;
    GskRenderNode* m_leaving = nullptr;
    graphene_point_t m_leavingOrigin{0, 0};
    // Pages replaced while the steps move: taking a page's widgets apart costs about as much
    // as a frame, so it waits until the motion has ended instead of delaying the frame that
    // shows the next page.
    std::vector<GObject*> m_retired;
    sigc::connection m_release;
    double m_rise;
    FrameAnimator m_progress;
};

} // namespace vimek::gtk
