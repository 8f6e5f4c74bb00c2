/*
 * Holds the one shared factory set, created on first use.
 */
#include "ui/gtk/TabAdornments.h"

namespace vimek::gtk {

TabAdornments& TabAdornments::shared()
{
    static TabAdornments adornments;
    return adornments;
}

} // namespace vimek::gtk
