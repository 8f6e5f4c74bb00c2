/*
 * Stores the choice, then gives the current tab's page the user agent it calls for and reloads it.
 * The setting is written first because the policy is read back from the settings.
 */
#include "app/UserAgentChoice.h"

#include "model/Browser.h"
#include "tab/NavigationPolicy.h"

namespace vimek {

void setUserAgentChoice(Browser& window, const std::string& choice)
{
    window.settings().set("userAgent", choice);
    if (Tab* tab = window.activeTab(); tab && tab->page()) {
        tab->page()->setCustomUserAgent(
            NavigationPolicy::wantedUserAgent(tab->record().url, PolicySettings::read(window.settings())));
        tab->page()->reload();
    }
    std::string name = choice;
    if (!name.empty())
        name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    window.showToast("Sites now see Vimek as " + name);
}

} // namespace vimek
