// The browser's side of website passwords: turning the password script's messages into the
// save offer and the fill menu, and carrying out the user's choice.
#include "model/Browser.h"

#include "platform/HostNames.h"
#include "sitetools/passwords/PasswordMatching.h"
#include "sitetools/passwords/StrongPassword.h"
#include "tab/PageScripts.h"
#include "tab/UserAgents.h"

#include <algorithm>

namespace vimek {

namespace {

// A missing key or a value of another type gives an empty text, so a malformed message does not
// throw here.
std::string textOf(const nlohmann::json& body, const char* key)
{
    auto it = body.find(key);
    return it != body.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A coordinate that is missing or not a number becomes 0.
double numberOf(const nlohmann::json& body, const char* key)
{
    auto it = body.find(key);
    return it != body.end() && it->is_number() ? it->get<double>() : 0;
}

// Only a real boolean counts: the number 1 or the text "true" gives false.
bool flagOf(const nlohmann::json& body, const char* key)
{
    auto it = body.find(key);
    return it != body.end() && it->is_boolean() && it->get<bool>();
}

// A text as a script literal (JSON strings are JavaScript strings).
std::string literal(const std::string& text)
{
    // Quotes and backslashes come out escaped, so a"b becomes "a\"b" with its outer quotes.
    // Invalid UTF-8 is replaced, where the default handler would throw.
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace

const char* const Browser::ownerCheckRefusal = "Vimek can't confirm it's you on this desktop, so saved passwords stay locked.";
const char* const Browser::ownerCheckWrongPassword = "That wasn't your login password, so saved passwords stay locked.";

// An equal prompt emits nothing, so listeners hear only of real changes. The fill menu follows the
// same rule and shares this signal.
void Browser::setSavePrompt(std::optional<SavePrompt> prompt)
{
    if (m_savePrompt == prompt)
        return;
    m_savePrompt = std::move(prompt);
    m_passwordPromptsChanged.emit();
}

void Browser::setFillMenu(std::optional<FillMenu> menu)
{
    if (m_fillMenu == menu)
        return;
    m_fillMenu = std::move(menu);
    m_passwordPromptsChanged.emit();
}

// Handles two kinds of message once the site checks pass: "save" compares the submitted login with
// the stored ones, and "focus" builds the fill menu. Both finish in callbacks of the store, which
// must find the window and tab again. The key for logins, the never list and strong passwords is
// the site from loginSiteOf, not the bare host.
void Browser::handlePasswordMessage(Tab& tab, const nlohmann::json& body)
{
    auto* store = m_services.passwords;
    if (!store || !body.is_object() || !body.contains("t") || !body["t"].is_string())
        return;
    const auto& url = tab.record().url;
    // Logins belong to the page's site with its scheme and port.
    auto site = loginSiteOf(url);
    // Passwords are only for pages sent safely, and for the user's own machine.
    if (site.empty() || !(url.starts_with("https://") || displayHost(url) == "localhost"))
        return;
    // The message names its frame's address: a form sent on its way to another origin's
    // page is none of this one's.
    auto href = body.find("href");
    if (href == body.end() || !href->is_string() || loginSiteOf(href->get<std::string>()) != site)
        return;
    const auto kind = body["t"].get<std::string>();
    std::weak_ptr<Browser> weak = weak_from_this();
    Uuid tabID = tab.id();
    if (kind == "save") {
        auto pass = textOf(body, "pass");
        // A private window is barred only from saving: the focus branch below still offers it
        // stored logins.
        if (isPrivate() || !settings().boolValue("offerToSavePasswords", true) || pass.empty())
            return;
        auto never = stringList(settings(), "neverSavePasswordsFor");
        if (std::find(never.begin(), never.end(), site) != never.end())
            return;
        auto user = textOf(body, "user");
        store->list([weak, store, site, user, pass, tabID](Result<std::vector<SavedLogin>> listed) {
            auto window = weak.lock();
            if (!window || !window->tab(tabID))
                return;
            auto offer = [&](bool update) { window->setSavePrompt(SavePrompt{site, user, pass, tabID, update}); };
            std::optional<SavedLogin> same;
            // The first login with the same user name decides whether this is a new login or an
            // update. A failed listing finds none and so counts as new.
            if (listed)
                for (const auto& login : loginsForHost(*listed, site))
                    if (login.user == user) {
                        same = login;
                        break;
                    }
            if (!same) {
                offer(false);
                return;
            }
            store->password(same->host, same->user, [weak, pass, offer = std::move(offer)](Result<std::optional<std::string>> saved) {
                if (!weak.lock())
                    return;
                // Stops when the stored password equals the submitted one. A failed lookup or an
                // empty answer does not count as equal.
                if (saved && *saved && **saved == pass)
                    return;
                offer(true);
            });
        });
        return;
    }
    if (kind != "focus")
        return;
    bool isNew = flagOf(body, "isNew");
    // The script's coordinates are scaled by the page's zoom, while the gap of 4 is added
    // afterwards and stays fixed: x 100 and y 40 at zoom 1.5 give 150 and 64.
    double zoom = tab.page() ? tab.page()->zoom() : 1;
    double x = numberOf(body, "x") * zoom;
    double y = numberOf(body, "y") * zoom + 4;
    // Listing never asks to unlock: a field's focus must not raise a keyring prompt.
    store->list([weak, site, isNew, x, y, tabID](Result<std::vector<SavedLogin>> listed) {
        auto window = weak.lock();
        Tab* tab = window ? window->tab(tabID) : nullptr;
        // The keyring answers later: by then the page may show another site.
        if (!tab || (tab->page() && loginSiteOf(tab->page()->url()) != site))
            return;
        // A failed listing is treated as no logins, so a new-password field can still get its
        // suggestion.
        auto creds = listed ? loginsForHost(*listed, site) : std::vector<SavedLogin>{};
        // With nothing to offer, a menu left open by an earlier field is closed too.
        if (creds.empty() && !isNew) {
            window->setFillMenu(std::nullopt);
            return;
        }
        FillMenu menu;
        menu.tab = tabID;
        menu.host = tab->page() && !tab->page()->url().empty() ? loginSiteOf(tab->page()->url()) : site;
        menu.x = x;
        menu.y = y;
        menu.creds = std::move(creds);
        // Stored logins win over a suggestion: when there are some, isNew turns false and no
        // strong password is set.
        menu.isNew = isNew && menu.creds.empty();
        if (menu.isNew) {
            // The first use creates an empty entry, which is then filled and kept. Later focuses
            // on the same site show the same password, so a repeated password field matches the
            // first.
            auto& strong = window->m_strongPasswords[menu.host];
            if (strong.empty())
                strong = strongPassword();
            menu.strong = strong;
        }
        window->setFillMenu(std::move(menu));
    });
}

void Browser::acceptSavePrompt()
{
    auto* store = m_services.passwords;
    if (!m_savePrompt || !store)
        return;
    // Copied because m_savePrompt may change before the store answers.
    SavePrompt prompt = *m_savePrompt;
    std::weak_ptr<Browser> weak = weak_from_this();
    store->save(prompt.host, prompt.user, prompt.pass, [weak, prompt](Result<void> saved) {
        auto window = weak.lock();
        if (!window)
            return;
        if (!saved) {
            // The bar stays, so the password is not lost.
            window->showToast("The password wasn't saved: " + saved.error().message);
            return;
        }
        // A newer prompt may have taken the place of this one meanwhile; only the one just saved
        // is closed.
        if (window->m_savePrompt == prompt)
            window->setSavePrompt(std::nullopt);
        // Once saved, the suggestion is dropped and the site's next new login gets another. Saving
        // a different password leaves it in place.
        if (auto it = window->m_strongPasswords.find(prompt.host); it != window->m_strongPasswords.end() && it->second == prompt.pass)
            window->m_strongPasswords.erase(it);
        window->showToast(prompt.update ? "Password updated for " + prompt.host : "Password saved to your keyring");
    });
}

// The never list is untouched, so a later "save" message can raise the offer again.
void Browser::dismissSavePrompt()
{
    setSavePrompt(std::nullopt);
}

void Browser::neverSaveForSite()
{
    if (!m_savePrompt)
        return;
    // A setting that is missing or not an array is replaced by a new list.
    auto never = settings().value("neverSavePasswordsFor");
    json::Json list = never && never->is_array() ? *never : json::Json::array();
    // This is the same site text that handlePasswordMessage looks for before it makes an offer.
    list.push_back(m_savePrompt->host);
    settings().set("neverSavePasswordsFor", std::move(list));
    setSavePrompt(std::nullopt);
}

void Browser::closeFillMenu()
{
    setFillMenu(std::nullopt);
}

// Closes the menu, confirms the owner if the setting asks for it, lists the logins again, then
// fetches the password and runs the fill script. The page can change while any of these is
// waiting, so it is checked after the listing and once more when the password arrives.
void Browser::fillLogin(const SavedLogin& login)
{
    auto* store = m_services.passwords;
    if (!m_fillMenu || !store || !tab(m_fillMenu->tab))
        return;
    // Copied before the menu is cleared, since the later checks still need its tab and host.
    FillMenu menu = *m_fillMenu;
    setFillMenu(std::nullopt);
    std::weak_ptr<Browser> weak = weak_from_this();
    // The page may have moved to another site meanwhile: it must still be the menu's.
    auto stillThere = [weak, menu]() -> Tab* {
        auto window = weak.lock();
        Tab* tab = window ? window->tab(menu.tab) : nullptr;
        if (!tab || !tab->page() || loginSiteOf(tab->page()->url()) != menu.host)
            return nullptr;
        return tab;
    };
    auto fill = [store, login, menu, stillThere] {
    store->list([store, login, menu, stillThere](Result<std::vector<SavedLogin>> listed) {
        if (!listed || !stillThere())
            return;
        auto logins = loginsForHost(*listed, menu.host);
        // The login must still be listed for the menu's site: one deleted since the menu opened is
        // not fetched.
        if (std::find(logins.begin(), logins.end(), login) == logins.end())
            return;
        store->password(login.host, login.user, [login, stillThere](Result<std::optional<std::string>> password) {
            Tab* tab = stillThere();
            if (!tab || !password || !*password)
                return;
            // Both texts pass through literal, since a quote in a password would otherwise end the
            // script's string early.
            tab->page()->evaluateScript("__vimekFill(" + literal(login.user) + ", " + literal(**password) + ")",
                ScriptWorld::named(passwordsWorldName), {});
        });
    });
    };
    // The check is off unless the setting turns it on; without it the fill starts at once.
    if (!settings().boolValue("touchIDBeforeFilling", false)) {
        fill();
        return;
    }
    // A check that cannot take place refuses: a saved password never fills unconfirmed.
    if (!m_services.ownerCheck) {
        showToast(ownerCheckRefusal);
        return;
    }
    // Only Confirmed reaches fill. The window is needed just for the toasts, as fill looks it up
    // for itself.
    m_services.ownerCheck->confirm("fill your password for " + login.host, [fill, weak](OwnerAnswer answer) {
        auto window = weak.lock();
        switch (answer) {
        case OwnerAnswer::Confirmed:
            fill();
            return;
        case OwnerAnswer::Cancelled:
            // The user chose not to; the menu simply stays closed.
            return;
        case OwnerAnswer::Refused:
            if (window)
                window->showToast(ownerCheckWrongPassword);
            return;
        case OwnerAnswer::Unavailable:
            if (window)
                window->showToast(ownerCheckRefusal);
            return;
        }
    });
}

void Browser::fillStrongPassword()
{
    if (!m_fillMenu)
        return;
    FillMenu menu = *m_fillMenu;
    setFillMenu(std::nullopt);
    Tab* target = tab(menu.tab);
    // The page must still show the menu's site, as in fillLogin. A menu built from stored logins
    // has no strong password and stops here as well.
    if (!target || !target->page() || loginSiteOf(target->page()->url()) != menu.host || menu.strong.empty())
        return;
    // Nothing is stored at this point. The password stays in m_strongPasswords, and reaches the
    // keyring only when a later "save" message leads to an offer that the user accepts.
    target->page()->evaluateScript("__vimekFill('', " + literal(menu.strong) + ")", ScriptWorld::named(passwordsWorldName), {});
    showToast("Strong password filled. It's saved when you sign up.");
}

} // namespace vimek
