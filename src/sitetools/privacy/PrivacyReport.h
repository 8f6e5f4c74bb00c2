#pragma once

#include "platform/TimeSource.h"
#include "platform/Uuid.h"
#include "sitetools/privacy/LocalDays.h"
#include "sitetools/privacy/TrackerHosts.h"

#include <nlohmann/json.hpp>
#include <sigc++/signal.h>

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vimek {

class Settings;

// One day's counts: trackers per site, and how often each tracker domain was counted.
struct PrivacyDay {
    std::map<std::string, std::int64_t> sites;
    std::map<std::string, std::int64_t> trackers;
    std::int64_t count() const;
    friend bool operator==(const PrivacyDay&, const PrivacyDay&) = default;
};

// The page that reported the hosts it loaded from.
struct TrackerSource {
    // The record id of the tab showing the page.
    Uuid tabID;
    // The page's site: its display host in lower case without "www."; empty for pages
    // that are no site (internal pages).
    std::string site;
    // False when the tab's window is gone or private: its page set grows, no day does.
    bool counts = true;
};

struct PrivacyTotals {
    std::int64_t total = 0;
    // The days, oldest first, today last, with their counts.
    std::vector<std::pair<LocalDay, std::int64_t>> days;
    // Summed over the days, highest first.
    std::vector<std::pair<std::string, std::int64_t>> sites;
    std::vector<std::pair<std::string, std::int64_t>> trackers;
};

// Counts the trackers that pages load: for each open tab the tracker hosts of its current
// page (in memory), and for each of the last five weeks of days the trackers counted per
// site and per tracker domain (the setting "privacyReport", written 2 s after the last
// change).
class PrivacyReport {
public:
    // `trackers` is asked for the tracker set on the first lookup, so the rule file is read
    // only when a page first reports.
    PrivacyReport(Settings& settings, TimeSource& time, std::function<const TrackerHosts&()> trackers,
        LocalDays days = LocalDays());
    ~PrivacyReport();
    PrivacyReport(const PrivacyReport&) = delete;
    PrivacyReport& operator=(const PrivacyReport&) = delete;

    // One report of a page (at most 200 hosts). Trackers new to the page join its set; they
    // are counted for the day unless the source does not count, blocking is off, or the site
    // is allowed its ads.
    void record(const std::vector<std::string>& hosts, const TrackerSource& source);
    // A navigation of the tab committed: its page starts afresh, and the sets of tabs that
    // are no longer open go.
    void prunePages(const Uuid& tabID, const std::set<Uuid>& openTabs);
    // Empties the days (not the pages) and saves.
    void clear();
    // (Re)starts the 2 s wait before the days are saved.
    void scheduleSave();
    // Writes a pending save now (the program quits).
    void flush();
    bool savePending() const { return m_saveWork.pending(); }

    bool isTracker(const std::string& host) const;
    const std::map<std::string, PrivacyDay>& dayCounts() const { return m_days; }
    // The tracker hosts of the tab's current page.
    std::size_t pageCount(const Uuid& tabID) const;
    // The totals of the last `n` days, today included.
    PrivacyTotals summary(int n) const;
    // This site's count over the last 7 days (`site` as shown; "www." and case ignored).
    std::int64_t weekCountForSite(const std::string& site) const;

    // Emitted after the pages or the days changed.
    sigc::signal<void()>& changed() { return m_changed; }

    static constexpr double saveDelay = 2.0;
    static constexpr int keptDays = 35;
    static constexpr std::size_t reportLimit = 200;

private:
    void save();
    const TrackerHosts& trackers() const;

    Settings& m_settings;
    TimeSource& m_time;
    std::function<const TrackerHosts&()> m_trackers;
    LocalDays m_localDays;
    std::unordered_map<Uuid, std::set<std::string>> m_pages;
    std::map<std::string, PrivacyDay> m_days;
    std::string m_pendingCutoff;
    Timer m_saveWork;
    sigc::signal<void()> m_changed;
};

// The stored form: day keys to {"sites": {...}, "trackers": {...}}. Anything else decodes
// to no days at all.
std::map<std::string, PrivacyDay> decodePrivacyDays(const nlohmann::json& stored);
nlohmann::json encodePrivacyDays(const std::map<std::string, PrivacyDay>& days);

} // namespace vimek
