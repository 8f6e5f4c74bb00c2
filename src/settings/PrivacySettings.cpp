/*
 * Builds the privacy page's rows and mode picker from the settings, and carries out its three
 * cleanups. Each cleanup goes through the same question first and acts only on its first button,
 * then reports through the caller's `done` with a text and an error flag. The stores, the window
 * and the presenter are handed in as ports.
 */
#include "settings/PrivacySettings.h"

#include "library/History.h"
#include "library/LibraryModel.h"
#include "platform/JsonParse.h"
#include "platform/Settings.h"
#include "sitetools/privacy/PrivacyModes.h"
#include "tab/WebsiteDataStore.h"

namespace vimek {

// Gives 0 for a missing text, for one that doesn't parse and for anything but a filled array.
std::size_t adblockRuleCount(const std::optional<std::string>& rulesText)
{
    if (!rulesText)
        return 0;
    auto parsed = json::parse(*rulesText);
    if (parsed.is_discarded() || !parsed.is_array() || parsed.empty())
        return 0;
    // One entry of the array is left out of the count, so 41 entries give 40. The empty array had
    // to be ruled out above, because 0 - 1 would wrap round to a huge unsigned number.
    return parsed.size() - 1;
}

std::string adblockHint(std::size_t count)
{
    return std::to_string(count) + " ad and tracker networks stopped inside WebKit, before the page loads.";
}

ChoiceOptions<std::string> privacyModeOptions(const Settings& settings)
{
    ChoiceOptions<std::string> options;
    for (const auto& mode : privacyModes())
        options.options.emplace_back(mode.id, mode.name);
    // "custom" is offered only while the settings match no mode. selectedPrivacyMode asks the same
    // function, so it never selects "custom" when the list lacks it.
    if (!currentPrivacyMode(settings))
        options.options.emplace_back("custom", "Your own mix");
    return options;
}

std::string selectedPrivacyMode(const Settings& settings)
{
    const PrivacyMode* mode = currentPrivacyMode(settings);
    return mode ? mode->id : "custom";
}

namespace {

// Takes the row by value, so a freshly made toggle can be tagged with its action inside the list
// below.
SettingRow withAction(SettingRow row, std::string action)
{
    row.action = std::move(action);
    return row;
}

} // namespace

std::vector<SettingRow> privacySwitchRows()
{
    return {
        withAction(SettingRow::toggle("Block ads and trackers", std::nullopt, "adblock", true), "adblock"),
        SettingRow::toggle("Try HTTPS first", "Addresses open securely; plain http only when a site has nothing else.",
            "httpsFirst", true),
        SettingRow::toggle("Clean links", "Removes tracking parameters (utm_, fbclid, gclid and more) before a page loads.",
            "stripTracking", true),
        SettingRow::toggle("Search suggestions as you type",
            "Sends what you type in the address bar to your search engine before you press Return.", "searchSuggestions",
            true),
        withAction(SettingRow::toggle("Block scripts from other sites",
                       "Stops most tracking and much breakage. Allow a site from its site menu.", "blockThirdPartyScripts",
                       false),
            "block3p"),
        SettingRow::toggle("Clear history when Vimek quits", std::nullopt, "clearHistoryOnQuit", false),
        SettingRow::toggle("Erase cookies and site data when Vimek quits", "You'll sign in to sites again each time.",
            "clearSiteDataOnQuit", false),
    };
}

PrivacyCleanups::PrivacyCleanups(Ports ports)
    : m_ports(ports)
{
}

PromptContent PrivacyCleanups::permissionsPrompt()
{
    PromptContent prompt;
    prompt.icon = "lock.shield";
    prompt.title = "Forget every site permission?";
    prompt.message = "Sites will ask again before they use your camera, microphone, location or notifications.";
    prompt.buttons = {"Forget All", "Cancel"};
    prompt.cancel = 1;
    prompt.destructive = true;
    return prompt;
}

PromptContent PrivacyCleanups::siteDataPrompt()
{
    PromptContent prompt;
    prompt.icon = "externaldrive.badge.xmark";
    prompt.title = "Clear cookies and site data?";
    prompt.message = "You'll be signed out of every site, and sites forget what they stored on this computer. This can't "
                     "be undone.";
    prompt.buttons = {"Clear Everything", "Cancel"};
    prompt.cancel = 1;
    prompt.destructive = true;
    return prompt;
}

// Shared by the cleanups. `confirmed` runs only for button 0, so a prompt passed in here needs its
// destructive button first and "Cancel" after it.
void PrivacyCleanups::ask(PromptContent prompt, std::function<void()> confirmed)
{
    // Without a presenter among the ports, the shared one asks.
    PromptPresenter& prompts = m_ports.prompts ? *m_ports.prompts : PromptPresenter::shared();
    std::weak_ptr<bool> alive = m_alive;
    prompts.present(std::move(prompt), m_ports.window, [alive, confirmed = std::move(confirmed)](PromptResult result) {
        // The question can stay open longer than this object lives. `confirmed` uses `this`, so
        // the check has to come before the call.
        if (result.button == 0 && !alive.expired())
            confirmed();
    });
}

void PrivacyCleanups::forgetPermissions(Done done)
{
    ask(permissionsPrompt(), [this, done = std::move(done)] {
        m_ports.settings->remove("sitePermissions");
        done({"Permissions forgotten", false});
    });
}

void PrivacyCleanups::clearHistory(Done done)
{
    ask(LibraryModel::clearHistoryPrompt(), [this, done = std::move(done)] {
        if (!m_ports.history)
            return;
        // Only `done` is captured, so the answer doesn't touch this object, which may be gone by
        // then; `done` itself must cope with a late call. An error here concerns the file alone,
        // and the text says so.
        m_ports.history->clear([done](std::optional<Error> error) {
            if (error)
                done({"History is forgotten here, but its file couldn't be erased: " + error->message, true});
            else
                done({"History cleared", false});
        });
    });
}

void PrivacyCleanups::clearSiteData(Done done)
{
    ask(siteDataPrompt(), [this, done = std::move(done)] {
        if (!m_ports.dataStores)
            return;
        // Reported from the store's own callback, so the message appears when the clearing has
        // finished, not when it was started.
        m_ports.dataStores->clearAll([done] { done({"Site data cleared", false}); });
    });
}

} // namespace vimek
