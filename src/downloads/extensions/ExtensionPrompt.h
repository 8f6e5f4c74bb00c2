#pragma once

#include "platform/PromptContent.h"

#include <string>
#include <vector>

namespace vimek {

// Whether a host pattern reaches every website: "<all_urls>", or a host of "*" under any
// scheme ("*://*/*", "https://*/*").
bool patternMeansEveryWebsite(const std::string& pattern);

// The question asked before an extension is first loaded (or asks for more than it was
// given): "Add “NAME”?" with what it will be able to do. `permissions` and `patterns` are
// listed in sorted order; past six patterns the rest are counted.
PromptContent extensionPermissionPrompt(const std::string& name, std::vector<std::string> permissions,
    std::vector<std::string> patterns);

} // namespace vimek
