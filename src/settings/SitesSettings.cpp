/*
 * Reads and edits the per-site settings, two JSON objects keyed by host: "siteRules" and
 * "siteZoom". storedObject returns a copy, so an edit takes effect only when the changed object is
 * passed to settings.set. Entries of an unexpected type are skipped when listing, so one malformed
 * site doesn't hide the others.
 */
#include "settings/SitesSettings.h"

#include "platform/Counted.h"
#include "platform/Settings.h"

#include <algorithm>
#include <cmath>

namespace vimek::sites_page {

namespace {

// The tail brings its own leading space or punctuation, as nothing is put between it and the noun.
std::string countedOrNone(std::size_t count, const char* noun, const char* tail)
{
    if (count == 0)
        return "None yet.";
    return counted(count, noun) + tail;
}

// A missing value or one of another type becomes an empty object, so callers can search and
// iterate without checking.
json::Json storedObject(const Settings& settings, const char* key)
{
    auto stored = settings.value(key);
    return stored && stored->is_object() ? *stored : json::Json::object();
}

} // namespace

std::string boostsHint(std::size_t count) { return countedOrNone(count, "site", " boosted."); }
std::string rulesHint(std::size_t count) { return countedOrNone(count, "rule", "."); }

std::vector<HiddenSite> hiddenSites(const Settings& settings)
{
    std::vector<HiddenSite> sites;
    const json::Json rules = storedObject(settings, "siteRules");
    for (const auto& [host, rule] : rules.items()) {
        if (!rule.is_object())
            continue;
        // A site whose rule has no "hide" array is still listed, with no selectors.
        HiddenSite site{host, {}};
        if (auto hide = rule.find("hide"); hide != rule.end() && hide->is_array())
            for (const auto& selector : *hide)
                if (selector.is_string())
                    site.selectors.push_back(selector.get<std::string>());
        sites.push_back(std::move(site));
    }
    std::sort(sites.begin(), sites.end(), [](const HiddenSite& a, const HiddenSite& b) { return a.host < b.host; });
    return sites;
}

void showAgain(Settings& settings, const std::string& host, const std::string& selector)
{
    json::Json rules = storedObject(settings, "siteRules");
    auto entry = rules.find(host);
    if (entry == rules.end() || !entry->is_object())
        return;
    auto hide = entry->find("hide");
    if (hide == entry->end() || !hide->is_array())
        return;
    // Entries that aren't strings are carried over untouched: removing "a" from ["a", 5, "a"]
    // leaves [5].
    json::Json kept = json::Json::array();
    for (const auto& s : *hide)
        if (!(s.is_string() && s.get<std::string>() == selector))
            kept.push_back(s);
    *hide = std::move(kept);
    settings.set("siteRules", rules);
}

void forget(Settings& settings, const std::string& host)
{
    json::Json rules = storedObject(settings, "siteRules");
    auto entry = rules.find(host);
    if (entry == rules.end())
        return;
    // An empty "js", or one that isn't a string, counts as no script.
    const bool ownScript = entry->is_object() && entry->contains("js") && (*entry)["js"].is_string()
        && !(*entry)["js"].get<std::string>().empty();
    // With a script, only "hide" is emptied and the entry's other fields stay; without one, the
    // whole entry goes.
    if (ownScript)
        (*entry)["hide"] = json::Json::array();
    else
        rules.erase(entry);
    settings.set("siteRules", rules);
}

std::vector<ZoomRow> zoomRows(const Settings& settings)
{
    std::vector<ZoomRow> rows;
    const json::Json zooms = storedObject(settings, "siteZoom");
    for (const auto& [host, factor] : zooms.items()) {
        if (!factor.is_number())
            continue;
        // Fractions of a percent are cut off, not rounded: 1.256 shows as "125%". The range check
        // must precede the cast below, because converting a non-finite or too large double to an
        // integer is undefined.
        const double percent = std::trunc(factor.get<double>() * 100);
        if (!std::isfinite(percent) || percent < 0 || percent > 100000)
            continue;
        rows.push_back({host, std::to_string(static_cast<long long>(percent)) + "%"});
    }
    std::sort(rows.begin(), rows.end(), [](const ZoomRow& a, const ZoomRow& b) { return a.host < b.host; });
    return rows;
}

} // namespace vimek::sites_page
