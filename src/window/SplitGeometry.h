#pragma once

#include "model/Browser.h"

#include <string>

namespace vimek {

// The numbers behind the split view: two panes and the divider strip between them.
struct SplitGeometry {
    // The strip between the panes, which the pointer grabs to resize them.
    static constexpr int dividerWidth = 8;
    // One press of an arrow key on the focused divider.
    static constexpr double keyStep = 0.05;

    // The left pane's width for the whole split view's `width` (divider included): its
    // share of what the divider leaves, never below zero.
    static double leftPaneWidth(double width, double ratio);
    // The share a divider drag gives: counted from the share the drag started at, the
    // horizontal distance `dx` measured against the whole width (at least 1), and kept
    // within the limits the window allows.
    static double dragRatio(double startRatio, double dx, double width);
    // The share after one arrow key on the divider: +1 widens the left pane, -1 narrows it.
    static double stepRatio(double ratio, int direction);
    // What a screen reader says for the divider: the left pane's percentage, its fraction
    // dropped ("65 percent" for 0.657).
    static std::string percentText(double ratio);
    // The pane a dragged tab goes into when dropped `x` points into drop zones `width`
    // wide; the exact middle counts as the right.
    static Side dropSide(double x, double width);
};

} // namespace vimek
