// What a site's stored settings put into each of its pages: the zoom, the autoplay and
// notification answers, the boosts and the site's own style and hidden elements.
#include "tab/TabNavigation.h"

#include "platform/Settings.h"
#include "tab/PageScripts.h"
#include "tab/Tab.h"

#include <cmath>

namespace vimek {

namespace {

// One entry of a settings key that holds a JSON object keyed by display host.
std::optional<nlohmann::json> siteEntry(Settings& settings, const std::string& key, const std::string& host)
{
    auto value = settings.value(key);
    if (!value || !value->is_object())
        return std::nullopt;
    auto it = value->find(host);
    if (it == value->end())
        return std::nullopt;
    return *it;
}

} // namespace

void TabNavigation::applySiteZoom(const std::string& site)
{
    double zoom = 1;
    if (auto entry = siteEntry(host()->tabSettings(), "siteZoom", site); entry && entry->is_number()) {
        double z = entry->get<double>();
        if (std::isfinite(z) && z > 0)
            zoom = z;
    }
    m_page->setZoom(zoom);
}

void TabNavigation::applySitePermissions(const std::string& url)
{
    auto window = host();
    // Grants belong to the page's origin: scheme, host and port.
    auto autoplay = window->sitePermission(url, "autoplay");
    m_page->evaluateScript(std::string("window.__vimekNoAutoplay = ") + (autoplay == false ? "true" : "false"),
        ScriptWorld::page(), {});
    m_page->setAutoplayAllowed(autoplay != false);
    auto notifications = window->sitePermission(url, "notifications");
    const char* permission = !notifications ? "default" : (*notifications ? "granted" : "denied");
    m_page->evaluateScript(std::string("window.__vimekNotifyPerm = '") + permission + "'", ScriptWorld::page(), {});
}

void TabNavigation::applyBoosts(const std::string& site, bool finished)
{
    // The boost's style goes in as early as the document allows; the page's finish puts it
    // in again where the document had no root yet.
    for (const auto& script : host()->boostScripts(site, finished))
        m_page->evaluateScript(script, ScriptWorld::page(), {});
}

void TabNavigation::applySiteRules(const std::string& site)
{
    auto rules = siteEntry(host()->tabSettings(), "siteRules", site);
    if (!rules || !rules->is_object())
        return;
    std::string css;
    std::vector<std::string> hidden;
    if (auto it = rules->find("css"); it != rules->end() && it->is_string())
        css = it->get<std::string>();
    if (auto it = rules->find("hide"); it != rules->end() && it->is_array())
        for (const auto& selector : *it)
            if (selector.is_string())
                hidden.push_back(selector.get<std::string>());
    m_page->evaluateScript(siteRulesScript(css, hidden), ScriptWorld::page(), {});
}

} // namespace vimek
