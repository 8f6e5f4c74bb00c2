#pragma once

#include "tab/SiteShortcut.h"
#include "ui/ChoiceOptions.h"

#include <string>
#include <vector>

namespace vimek {

class Settings;

// Why a new site shortcut was not added; the form keeps what was typed.
enum class ShortcutAdd {
    Added,
    NoKeyword,
    NotHttps,
    NoPlaceholder,
};

// What the form says under itself after an add: why it was refused, or nothing.
std::string shortcutAddMessage(ShortcutAdd result);

// The Search page: the engine for typed words, whether suggestions are fetched, and the
// keyword shortcuts that search one site. The shortcut list is written whole after each
// change, so once the user changed it the built-in list is no longer used. Each change
// starts from the list as it is stored at that moment: the page of another window may have
// changed it since this one was opened.
class SearchSettings {
public:
    explicit SearchSettings(Settings& settings);

    std::vector<SiteShortcut> shortcuts() const;

    // The keyword is trimmed of spaces and tabs and lower-cased; it replaces a shortcut of
    // the same keyword, which moves to the end. The address must start "https://" and hold
    // "%s"; an empty name takes the keyword.
    ShortcutAdd add(const std::string& keyword, const std::string& name, const std::string& url);
    void remove(const std::string& keyword);

    // The hint under "Search suggestions": names the service that really receives what is
    // typed, which is DuckDuckGo's for engines without a suggestion service of their own.
    std::string suggestionsHint() const;

    static const ChoiceOptions<std::string>& engineChoices();
    static std::string shortcutsNote();

private:
    Settings& m_settings;
};

} // namespace vimek
