#pragma once

#include "platform/PromptPresenter.h"
#include "settings/SettingRow.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vimek {

class History;
class Settings;
class WebsiteDataStores;

// The count in "Block ads and trackers": the shipped rule list's entries less one (its
// last rule lets the page's own requests through), 0 for a list that isn't a JSON array.
std::size_t adblockRuleCount(const std::optional<std::string>& rulesText);
std::string adblockHint(std::size_t count);

// The mode chooser: the three presets, and "Your own mix" only while the switches match
// none of them; the selected option's id.
ChoiceOptions<std::string> privacyModeOptions(const Settings& settings);
std::string selectedPrivacyMode(const Settings& settings);

// The "Privacy" section's switches, in order, with the two that rebuild the blocking list
// named by their key.
std::vector<SettingRow> privacySwitchRows();

// The result of a clean-up the user confirmed: the green note, or the red error.
struct CleanupResult {
    std::string text;
    bool failed = false;
};

// The three clean-ups of "Your data", each behind its question.
class PrivacyCleanups {
public:
    struct Ports {
        Settings* settings = nullptr;
        PromptPresenter* prompts = nullptr;
        std::optional<WindowHandle> window;
        History* history = nullptr;
        WebsiteDataStores* dataStores = nullptr;
    };
    using Done = std::function<void(CleanupResult)>;

    explicit PrivacyCleanups(Ports ports);

    // Each asks first; `done` runs only after a confirmed clean-up, with what happened.
    void forgetPermissions(Done done);
    void clearHistory(Done done);
    // Every persistent store: the default one and every space's own, opened or not.
    void clearSiteData(Done done);

    static PromptContent permissionsPrompt();
    static PromptContent siteDataPrompt();

private:
    void ask(PromptContent prompt, std::function<void()> confirmed);

    Ports m_ports;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace vimek
