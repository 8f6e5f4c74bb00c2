/*
 * Counts the tracker hosts that pages report, per open tab in memory and per local day in the
 * settings. record() lets a host into a tab's set once, and that set decides what is new enough to
 * count for the day; prunePages() empties it at the next navigation. Changes to the days go
 * through scheduleSave(), and save() drops old days before it writes. The read side, summary() and
 * weekCountForSite(), adds up the days at each call and caches nothing.
 */
#include "sitetools/privacy/PrivacyReport.h"

#include "platform/Settings.h"

#include <glib.h>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace vimek {

namespace {

constexpr const char* storeKey = "privacyReport";

std::string siteKeyOf(const std::string& host)
{
    std::string key = host;
    for (char& c : key)
        c = g_ascii_tolower(c);
    if (key.starts_with("www."))
        key.erase(0, 4);
    return key;
}

bool adsAllowedOn(const Settings& settings, const std::string& site)
{
    auto list = settings.value("adblockAllowedSites");
    if (!list || !list->is_array())
        return false;
    // The comparison is exact, so the site must already be in the form the list uses; entries that
    // are not strings are passed over.
    return std::any_of(list->begin(), list->end(), [&](const nlohmann::json& entry) {
        return entry.is_string() && entry.get_ref<const std::string&>() == site;
    });
}

// No stored count is taken above this: a hand edit or a damaged file may hold anything,
// and sums over every day and site then stay far below what the type holds.
constexpr std::int64_t largestStoredCount = 1'000'000'000'000;

// A count as stored, within 0 and largestStoredCount (a negative one is none).
std::int64_t storedCount(const nlohmann::json& value)
{
    // Unsigned values are capped before the cast, since one above the signed maximum would turn
    // negative. The caller has checked that the value is an integer.
    if (value.is_number_unsigned())
        return static_cast<std::int64_t>(std::min<std::uint64_t>(value.get<std::uint64_t>(), largestStoredCount));
    return std::clamp<std::int64_t>(value.get<std::int64_t>(), 0, largestStoredCount);
}

// A sum that stops at the type's limit instead of wrapping round to a negative count.
void addCount(std::int64_t& sum, std::int64_t more)
{
    // The builtin stores the wrapped sum even when it reports overflow, so it has to be replaced.
    // The addends here are never negative, so the upper limit is the only one that can be passed.
    if (__builtin_add_overflow(sum, more, &sum))
        sum = std::numeric_limits<std::int64_t>::max();
}

std::optional<std::map<std::string, std::int64_t>> countsOf(const nlohmann::json& value)
{
    if (!value.is_object())
        return std::nullopt;
    std::map<std::string, std::int64_t> counts;
    for (auto it = value.begin(); it != value.end(); ++it) {
        // One value that is no integer, even 3.0, rejects the whole map.
        if (!it.value().is_number_integer())
            return std::nullopt;
        counts[it.key()] = storedCount(it.value());
    }
    return counts;
}

std::vector<std::pair<std::string, std::int64_t>> highestFirst(const std::map<std::string, std::int64_t>& sums)
{
    std::vector<std::pair<std::string, std::int64_t>> list(sums.begin(), sums.end());
    // The map delivers names in order and the sort is stable, so equal counts stay alphabetical: a
    // 2, b 5, c 2 becomes b, a, c.
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    return list;
}

} // namespace

std::int64_t PrivacyDay::count() const
{
    std::int64_t sum = 0;
    for (const auto& [site, n] : sites)
        addCount(sum, n);
    return sum;
}

std::map<std::string, PrivacyDay> decodePrivacyDays(const nlohmann::json& stored)
{
    std::map<std::string, PrivacyDay> days;
    if (!stored.is_object())
        return {};
    for (auto it = stored.begin(); it != stored.end(); ++it) {
        const auto& value = it.value();
        // Both keys are checked first because operator[] on a const object must not be given a
        // missing key. One bad day discards all days, including those already decoded.
        if (!value.is_object() || !value.contains("sites") || !value.contains("trackers"))
            return {};
        auto sites = countsOf(value["sites"]);
        auto trackers = countsOf(value["trackers"]);
        if (!sites || !trackers)
            return {};
        days[it.key()] = PrivacyDay{std::move(*sites), std::move(*trackers)};
    }
    return days;
}

nlohmann::json encodePrivacyDays(const std::map<std::string, PrivacyDay>& days)
{
    // Starting from an object stores an empty report as an empty object, not as null.
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [key, day] : days)
        out[key] = {{"sites", day.sites}, {"trackers", day.trackers}};
    return out;
}

PrivacyReport::PrivacyReport(Settings& settings, TimeSource& time, std::function<const TrackerHosts&()> trackers,
    LocalDays days)
    : m_settings(settings)
    , m_time(time)
    , m_trackers(std::move(trackers))
    , m_localDays(std::move(days))
{
    if (auto stored = m_settings.value(storeKey))
        m_days = decodePrivacyDays(*stored);
}

// Saves nothing: a change still waiting is written only by the timer or by flush().
PrivacyReport::~PrivacyReport() = default;

const TrackerHosts& PrivacyReport::trackers() const
{
    // The method returns a reference, so the empty set used without a callback has to outlive the
    // call.
    static const TrackerHosts none;
    return m_trackers ? m_trackers() : none;
}

bool PrivacyReport::isTracker(const std::string& host) const
{
    return trackers().isTracker(host);
}

// If "ads.example" and "x.ads.example" are both new trackers, the site gains 2 and the domain
// "ads.example" gains 2. A host seen while the source did not count stays in the set, so it is not
// counted later on the same page.
void PrivacyReport::record(const std::vector<std::string>& hosts, const TrackerSource& source)
{
    if (source.site.empty())
        return;
    auto& seen = m_pages[source.tabID];
    std::vector<std::string> fresh;
    size_t limit = std::min(hosts.size(), reportLimit);
    for (size_t i = 0; i < limit; ++i) {
        // Host names are compared without case; a host named twice in one batch is one
        // tracker, as it would be across batches.
        std::string host = hosts[i];
        for (char& c : host)
            c = g_ascii_tolower(c);
        if (seen.contains(host) || !isTracker(host))
            continue;
        seen.insert(host);
        fresh.push_back(host);
    }
    if (fresh.empty()) {
        // The lookup above created an entry; a page without trackers should not leave an empty one
        // behind.
        if (seen.empty())
            m_pages.erase(source.tabID);
        return;
    }
    bool counted = source.counts && m_settings.boolValue("adblock", true) && !adsAllowedOn(m_settings, source.site);
    if (counted) {
        auto& day = m_days[m_localDays.dayOf(m_time.now()).key];
        addCount(day.sites[source.site], static_cast<std::int64_t>(fresh.size()));
        for (const auto& host : fresh)
            addCount(day.trackers[trackerDomain(host)], 1);
    }
    m_changed.emit();
    if (counted)
        scheduleSave();
}

// Must run before the new page's first report, or the hosts of that report are erased along with
// the old page's. Listeners are told only when a set was removed.
void PrivacyReport::prunePages(const Uuid& tabID, const std::set<Uuid>& openTabs)
{
    bool any = false;
    for (auto it = m_pages.begin(); it != m_pages.end();) {
        if (it->first == tabID || !openTabs.contains(it->first)) {
            it = m_pages.erase(it);
            any = true;
        } else {
            ++it;
        }
    }
    if (any)
        m_changed.emit();
}

// Since the page sets stay, trackers already seen on open pages count again only after those tabs
// navigate.
void PrivacyReport::clear()
{
    m_days.clear();
    m_changed.emit();
    scheduleSave();
}

void PrivacyReport::scheduleSave()
{
    // The cutoff is taken now, as the change is made, not when the save runs.
    m_pendingCutoff = m_localDays.daysBefore(m_time.now(), keptDays).key;
    m_saveWork = m_time.after(saveDelay, [this] { save(); });
}

void PrivacyReport::flush()
{
    if (!m_saveWork.pending())
        return;
    // Cancelled first, so the timer does not write the same days a second time.
    m_saveWork.cancel();
    save();
}

void PrivacyReport::save()
{
    bool dropped = false;
    for (auto it = m_days.begin(); it != m_days.end();) {
        // Keys compare as text, which is date order for their form. The cutoff day itself stays,
        // so today and the 35 days before it are kept.
        if (it->first < m_pendingCutoff) {
            it = m_days.erase(it);
            dropped = true;
        } else {
            ++it;
        }
    }
    if (dropped)
        m_changed.emit();
    m_settings.set(storeKey, encodePrivacyDays(m_days));
}

std::size_t PrivacyReport::pageCount(const Uuid& tabID) const
{
    auto it = m_pages.find(tabID);
    return it == m_pages.end() ? 0 : it->second.size();
}

PrivacyTotals PrivacyReport::summary(int n) const
{
    PrivacyTotals totals;
    std::map<std::string, std::int64_t> sites, trackers;
    // The time is read once, so a midnight passing during the loop cannot skip or repeat a day.
    Date now = m_time.now();
    // For n = 7 this runs from 6 days back to 0, oldest first. A day without counts still gets an
    // entry of 0, and n of 0 or less gives empty totals.
    for (int back = n - 1; back >= 0; --back) {
        LocalDay day = m_localDays.daysBefore(now, back);
        std::int64_t count = 0;
        if (auto it = m_days.find(day.key); it != m_days.end()) {
            count = it->second.count();
            for (const auto& [site, c] : it->second.sites)
                addCount(sites[site], c);
            for (const auto& [tracker, c] : it->second.trackers)
                addCount(trackers[tracker], c);
        }
        addCount(totals.total, count);
        totals.days.emplace_back(std::move(day), count);
    }
    totals.sites = highestFirst(sites);
    totals.trackers = highestFirst(trackers);
    return totals;
}

std::int64_t PrivacyReport::weekCountForSite(const std::string& site) const
{
    std::string key = siteKeyOf(site);
    for (const auto& [name, count] : summary(7).sites)
        if (name == key)
            return count;
    return 0;
}

} // namespace vimek
