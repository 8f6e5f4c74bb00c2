#pragma once

#include "sidebar/gtk/FaviconView.h"
#include "sidebar/gtk/TabMenuPopover.h"
#include "ui/gtk/FrameAnimator.h"

#include <gtkmm/box.h>
#include <gtkmm/label.h>
#include <gtkmm/overlay.h>

namespace vimek {

class Browser;
class Tab;

// The tile of a favorite or pinned tab: its icon on a rounded card with a badge for sound
// or for a pin that left its page. A click selects the tab; a click on the selected tile of
// a wandered pin takes it home.
class PinTile final : public Gtk::Box {
public:
    PinTile(Browser& browser, Tab& tab, int height);

    Tab& tab() const { return m_tab; }
    void update();
    void click();
    void setHover(bool hover);
    // The tile's scale now: 1.03 while a tile that is not the current one is hovered.
    double scale() const { return m_scale.value(); }
    double restingScale() const { return m_scale.target(); }

    static constexpr double hoverScale = 1.03;

protected:
    void snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot) override;

private:
    bool isActive() const;

    Browser& m_browser;
    Tab& m_tab;
    Gtk::Overlay m_overlay;
    FaviconView m_favicon;
    Gtk::Label m_badge;
    TabMenuPopover m_menu;
    bool m_hover = false;
    // Growing on hover moves with the kit's shared spring, or lands at once when the
    // desktop turns animations off.
    gtk::FrameAnimator m_scale{*this, 1.0, [this] { queue_draw(); }};
    sigc::connection m_tabChanged;
};

} // namespace vimek
