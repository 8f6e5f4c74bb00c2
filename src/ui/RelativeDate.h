#pragma once

#include "platform/Date.h"

#include <string>

namespace vimek {

// "3 minutes ago", "yesterday", "in 2 hours": `date` relative to `now`.
std::string relativeDateText(Date date, Date now);

} // namespace vimek
