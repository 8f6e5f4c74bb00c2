#pragma once

#include "ui/Motion.h"

namespace vimek {

// The changes of the window that move the column by themselves, without their callers
// asking for it.
enum class ColumnChange {
    ActiveTab,    // the selected surface moves to the new tab
    TabOrder,     // rows slide to their new places
    PinnedFlags,  // a pinned or unpinned tab slides between the sections
    EditingSpace, // the space editor comes in or goes
};

// How a change moves; with the desktop's animations off, nothing moves.
Curve columnCurve(ColumnChange change, MotionPreference motion);

} // namespace vimek
