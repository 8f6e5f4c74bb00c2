#pragma once

#include "ui/Binding.h"
#include "ui/gtk/FrameAnimator.h"

#include <gtkmm/box.h>
#include <gtkmm/label.h>
#include <gtkmm/widget.h>

namespace vimek::gtk {

enum class Animate {
    Yes,
    No,
};

// The switch itself: a 34 × 20 capsule with a round knob that springs to its side. Only the
// capsule takes clicks; Space and Return flip it when it has keyboard focus.
class SwitchTrack : public Gtk::Widget {
public:
    SwitchTrack();
    ~SwitchTrack() override;

    bool on() const { return m_on; }
    // Sets the value as the caller's state changed (animated, no signal).
    void setOn(bool on, Animate animate = Animate::Yes);
    // What a click does: inverts the value and tells the owner.
    void flip();
    sigc::signal<void(bool)>& flipped() { return m_flipped; }

    // Where the knob's centre is drawn now, from the left edge.
    double knobCentre() const;

protected:
    void measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural,
        int& minimumBaseline, int& naturalBaseline) const override;
    void snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot) override;

private:
    void updateAccessibleState();

    bool m_on = false;
    FrameAnimator m_progress;
    sigc::signal<void(bool)> m_flipped;
};

// Makes a click on `area` (a switch's label or the row around it) flip `track`, as a click
// on the track itself does; a press that is dragged off the area flips nothing.
void flipOnClick(Gtk::Widget& area, SwitchTrack& track);

enum class SwitchLayout {
    SideBySide, // label, 10 points, switch
    Fill,       // label at the leading edge, switch at the trailing edge
};

// A switch's label, which wraps when the row is too narrow for it. The row asks it how wide
// it would be at the row's height, and a wrapping label answers that by laying its text out
// over and over in search of the narrowest width that keeps to that height; it answers
// with the widths it needs at any height instead, which place it the same way.
class SwitchLabel : public Gtk::Label {
public:
    explicit SwitchLabel(const Glib::ustring& text);

protected:
    void measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural,
        int& minimumBaseline, int& naturalBaseline) const override;
};

// An on/off setting: the label and the switch, bound to the caller's value.
class VimekSwitch : public Gtk::Box {
public:
    VimekSwitch(const Glib::ustring& label, Binding<bool> value, SwitchLayout layout = SwitchLayout::SideBySide);
    ~VimekSwitch() override;

    SwitchTrack& track() { return m_track; }
    Gtk::Label& label() { return m_label; }

private:
    Binding<bool> m_value;
    SwitchLabel m_label;
    SwitchTrack m_track;
    sigc::connection m_changed;
};

} // namespace vimek::gtk
