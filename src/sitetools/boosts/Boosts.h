#pragma once

#include "sitetools/boosts/Boost.h"

#include <sigc++/signal.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vimek {

class Settings;

// When a page meets its boost: a navigation committed (the style only), or the page
// finished loading (the style again, then the boost's script).
enum class PageMoment { Committed, Finished };

// Every site's boost, kept whole in the setting "boosts" and written on every change.
// Made once, it moves the CSS of older site rules ("siteRules") into boosts.
class Boosts {
public:
    explicit Boosts(Settings& settings);

    const std::map<std::string, Boost>& all() const { return m_all; }
    std::optional<Boost> boostForHost(const std::string& host) const;
    // Stores the boost of `host`'s site; a boost that changes nothing removes the entry.
    void set(const std::string& host, const Boost& boost);
    sigc::signal<void()>& changed() { return m_changed; }

    // The scripts a page of `host` runs at `moment`, in order; none without an enabled boost.
    std::vector<std::string> scriptsFor(const std::string& host, PageMoment moment) const;

private:
    void moveSiteRulesCSS();
    void save();

    Settings& m_settings;
    std::map<std::string, Boost> m_all;
    sigc::signal<void()> m_changed;
};

} // namespace vimek
