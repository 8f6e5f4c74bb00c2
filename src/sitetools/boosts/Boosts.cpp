#include "sitetools/boosts/Boosts.h"

#include "platform/Settings.h"

namespace vimek {

namespace {

constexpr const char* boostsKey = "boosts";
constexpr const char* siteRulesKey = "siteRules";

} // namespace

Boosts::Boosts(Settings& settings)
    : m_settings(settings)
{
    if (auto stored = m_settings.value(boostsKey); stored && stored->is_object()) {
        // Filled apart from `m_all`, so a failure halfway leaves no partial set behind.
        std::map<std::string, Boost> all;
        bool readable = true;
        for (const auto& [host, value] : stored->items()) {
            auto boost = json::decodeValue<Boost>(value);
            if (!boost) {
                readable = false;
                break;
            }
            all[host] = *boost;
        }
        // One unreadable boost makes the whole value unreadable; the next change writes over it.
        if (readable)
            m_all = std::move(all);
    }
    // Runs after loading, because the moved CSS is added to boosts already in `m_all`.
    moveSiteRulesCSS();
}

void Boosts::moveSiteRulesCSS()
{
    auto stored = m_settings.value(siteRulesKey);
    if (!stored || !stored->is_object())
        return;
    // The site rules must read as a whole (each an object with a text "css" when present,
    // a list "hide"), or nothing moves.
    json::Json rules = *stored;
    // Hosts are collected first and changed in a second loop, since erasing from `rules` while
    // iterating over it would invalidate the iteration.
    std::vector<std::string> moving;
    for (const auto& [host, rule] : rules.items()) {
        if (!rule.is_object())
            return;
        auto css = rule.find("css");
        if (css != rule.end() && !css->is_string())
            return;
        auto hide = rule.find("hide");
        if (hide != rule.end() && !hide->is_array())
            return;
        if (css != rule.end() && !css->get<std::string>().empty())
            moving.push_back(host);
    }
    if (moving.empty())
        return;
    for (const auto& host : moving) {
        auto& rule = rules[host];
        std::string key = boostHostKey(host);
        Boost boost = m_all.contains(key) ? m_all[key] : Boost{};
        if (!boost.css.empty())
            boost.css += "\n";
        boost.css += rule["css"].get<std::string>();
        m_all[key] = boost;
        // Emptying the text is what keeps the next start from moving it again. The rule itself
        // stays if it still hides something or has a "js" entry.
        rule["css"] = "";
        bool hides = rule.contains("hide") && !rule["hide"].empty();
        if (!hides && !rule.contains("js"))
            rules.erase(host);
    }
    save();
    m_settings.set(siteRulesKey, rules);
}

std::optional<Boost> Boosts::boostForHost(const std::string& host) const
{
    auto it = m_all.find(boostHostKey(host));
    return it == m_all.end() ? std::nullopt : std::optional(it->second);
}

void Boosts::set(const std::string& host, const Boost& boost)
{
    std::string key = boostHostKey(host);
    if (boost.isDefault())
        m_all.erase(key);
    else
        m_all[key] = boost;
    // Listeners run before the setting is written, so they have to read this object, where the
    // change is already in place.
    m_changed.emit();
    save();
}

void Boosts::save()
{
    json::Json object = json::Json::object();
    for (const auto& [host, boost] : m_all)
        object[host] = json::encodeValue(boost);
    m_settings.set(boostsKey, object);
}

std::vector<std::string> Boosts::scriptsFor(const std::string& host, PageMoment moment) const
{
    auto boost = boostForHost(host);
    if (!boost || !boost->on)
        return {};
    // The style script goes out even for a boost that has only a script. Such a boost gives one
    // script at `Committed` and two at `Finished`.
    std::vector<std::string> scripts{boostStyleScript(boost->styleText())};
    if (moment == PageMoment::Finished && !boost->js.empty())
        scripts.push_back(wrappedBoostScript(boost->js));
    return scripts;
}

} // namespace vimek
