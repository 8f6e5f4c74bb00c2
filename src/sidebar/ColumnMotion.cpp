/*
 * Maps each kind of column change to the curve it moves on, with reduced motion taking precedence
 * over them all.
 */
#include "sidebar/ColumnMotion.h"

namespace vimek {

Curve columnCurve(ColumnChange change, MotionPreference motion)
{
    if (motion == MotionPreference::Reduced)
        return Curve::instant();
    switch (change) {
    case ColumnChange::ActiveTab:
        return Curve::spring(0.28, 0.86);
    case ColumnChange::TabOrder:
    case ColumnChange::PinnedFlags:
        return Curve::spring(0.3, 0.9);
    case ColumnChange::EditingSpace:
        return Curve::easeOut(0.18);
    }
    // Reached only by a value that no case names, which then changes without motion.
    return Curve::instant();
}

} // namespace vimek
