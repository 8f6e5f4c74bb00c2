/*
 * Words the question put to the user about an extension's access. extensionPermissionPrompt builds
 * up to one line for the patterns and one for the permissions, with patternMeansEveryWebsite
 * deciding whether the sites are listed or summed up, and joins them into the message.
 */
#include "downloads/extensions/ExtensionPrompt.h"

#include "platform/OutsideText.h"

#include <algorithm>

namespace vimek {

bool patternMeansEveryWebsite(const std::string& pattern)
{
    if (pattern.find("<all_urls>") != std::string::npos)
        return true;
    auto scheme = pattern.find("://");
    if (scheme == std::string::npos)
        return false;
    auto host = pattern.substr(scheme + 3, pattern.find('/', scheme + 3) - (scheme + 3));
    return host == "*";
}

PromptContent extensionPermissionPrompt(const std::string& name, std::vector<std::string> permissions,
    std::vector<std::string> patterns)
{
    std::sort(permissions.begin(), permissions.end());
    std::sort(patterns.begin(), patterns.end());
    // Limits the patterns only: of eight, six are shown, then "and 2 more". Permissions are all
    // listed.
    constexpr std::size_t listed = 6;
    std::vector<std::string> lines;
    bool everyWebsite = std::any_of(patterns.begin(), patterns.end(), patternMeansEveryWebsite);
    if (!patterns.empty()) {
        std::string line = "\u2022 Read and change pages on ";
        if (everyWebsite) {
            line += "every website";
        } else {
            for (std::size_t i = 0; i < patterns.size() && i < listed; ++i)
                line += (i ? ", " : "") + shownOutsideText(patterns[i], 80);
            if (patterns.size() > listed)
                line += " and " + std::to_string(patterns.size() - listed) + " more";
        }
        lines.push_back(line);
    }
    if (!permissions.empty()) {
        std::string line = "\u2022 Use ";
        for (std::size_t i = 0; i < permissions.size(); ++i)
            line += (i ? ", " : "") + shownOutsideText(permissions[i], 40);
        lines.push_back(line);
    }
    PromptContent prompt;
    prompt.icon = "application-x-addon-symbolic";
    // The name is the package's own: cleaned, so that it cannot turn the words around it.
    auto shownName = shownOutsideText(name, 60);
    prompt.title = "Add \u201C" + (shownName.empty() ? std::string("this extension") : shownName) + "\u201D?";
    if (lines.empty()) {
        prompt.message = "It asks for no special access.";
    } else {
        prompt.message = "It will be able to:";
        for (const auto& line : lines)
            prompt.message += "\n" + line;
        if (everyWebsite)
            prompt.message += "\n\nOnly add extensions you trust: it can see everything you do on the web.";
    }
    // `cancel` is the position of "Cancel" in this list, counted from zero, so the two change
    // together.
    prompt.buttons = {"Add Extension", "Cancel"};
    prompt.cancel = 1;
    return prompt;
}

} // namespace vimek
