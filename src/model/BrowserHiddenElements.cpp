/*
 * Adds the picked element's selector to the host's entry in the siteRules setting, leaving other
 * hosts' entries alone, and applies the host's whole rule to the tab at once.
 */
#include "model/Browser.h"

#include "platform/Settings.h"
#include "tab/PageScripts.h"
#include "tab/Tab.h"

namespace vimek {

void Browser::hidePickedElement(const std::optional<json::Json>& picked, const std::string& host, Tab& tab)
{
    // Escape, a click on nothing or a failed picker: the hint goes and nothing is kept.
    if (!picked || !picked->is_string() || picked->get<std::string>().empty()) {
        dismissToast();
        return;
    }
    std::string selector = picked->get<std::string>();
    json::Json rules = json::Json::object();
    if (auto stored = settings().value("siteRules"); stored && stored->is_object())
        rules = *stored;
    json::Json rule = rules.contains(host) && rules[host].is_object() ? rules[host]
                                                                      : json::Json{{"css", ""}, {"hide", json::Json::array()}};
    // A stored rule may lack css or hold another type there; reading it as a string further down
    // would then throw.
    if (!rule.contains("css") || !rule["css"].is_string())
        rule["css"] = "";
    // Entries that are not strings are dropped: with [".ad", 5, ".box"] stored, picking ".ad"
    // gives [".box", ".ad"].
    std::vector<std::string> hidden;
    if (rule.contains("hide") && rule["hide"].is_array())
        for (const auto& entry : rule["hide"])
            if (entry.is_string() && entry.get<std::string>() != selector)
                hidden.push_back(entry.get<std::string>());
    // Picked twice, the selector stays once, at the end.
    hidden.push_back(selector);
    rule["hide"] = hidden;
    rules[host] = rule;
    settings().set("siteRules", rules);
    tab.evaluateScript(siteRulesScript(rule["css"].get<std::string>(), hidden));
    showToast("Hidden on " + host + ", for good. Settings \u203a Sites shows it again.");
}

} // namespace vimek
