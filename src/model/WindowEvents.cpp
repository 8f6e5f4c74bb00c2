/*
 * Holds the one shared set of window signals, made on first use.
 */
#include "model/WindowEvents.h"

namespace vimek {

WindowEvents& WindowEvents::shared()
{
    static WindowEvents events;
    return events;
}

} // namespace vimek
