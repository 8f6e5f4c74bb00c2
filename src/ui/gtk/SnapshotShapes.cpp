/*
 * Clips to the rounded outline, fills its bounding rectangle with colour, then pops the clip.
 */
#include "ui/gtk/SnapshotShapes.h"

namespace vimek::gtk {

void appendRoundedColor(GtkSnapshot* snapshot, const GskRoundedRect& outline, const GdkRGBA& color)
{
    gtk_snapshot_push_rounded_clip(snapshot, &outline);
    gtk_snapshot_append_color(snapshot, &color, &outline.bounds);
    gtk_snapshot_pop(snapshot);
}

} // namespace vimek::gtk
