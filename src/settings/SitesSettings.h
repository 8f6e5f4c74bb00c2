#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace vimek {

class Settings;

namespace sites_page {

// "None yet." for none, else "1 site boosted." / "12 sites boosted."
std::string boostsHint(std::size_t count);
// "None yet." for none, else "1 rule." / "2 rules."
std::string rulesHint(std::size_t count);

// A site's hidden elements as stored under "siteRules", hosts in ascending order.
struct HiddenSite {
    std::string host;
    std::vector<std::string> selectors;
};
std::vector<HiddenSite> hiddenSites(const Settings& settings);

// Each reads "siteRules" afresh and changes only that site's entry, so a change made
// elsewhere meanwhile (an element hidden in another window) stays.
// "Show it again": every copy of the selector leaves the site's list; the site stays.
void showAgain(Settings& settings, const std::string& host, const std::string& selector);
// "Forget": the site's hidden elements go; its entry goes too unless it holds a script of
// its own, which the page doesn't show and so never removes.
void forget(Settings& settings, const std::string& host);

// The remembered page zoom per site, hosts in ascending order, as "125%". Factors that
// are not finite numbers, or whose percentage doesn't fit, are left out.
struct ZoomRow {
    std::string host;
    std::string percent;
};
std::vector<ZoomRow> zoomRows(const Settings& settings);

} // namespace sites_page

} // namespace vimek
