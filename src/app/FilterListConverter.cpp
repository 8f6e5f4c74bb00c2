/*
 * Text enters through addList, which cuts it into lines, keeps some header lines, and has parse
 * turn each remaining line into a rule or refuse it. Accepted rules gather in two lists, blocks
 * and exceptions, which grow with each added list and may hold duplicates. The rules are rendered
 * from sorted copies without duplicates, so asking for them changes nothing gathered and more
 * lists can be added afterwards.
 */
#include "app/FilterListConverter.h"

#include "sitetools/privacy/TrackerHosts.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace vimek {

namespace {

// The result is a view into the caller's text. Dropping '\r' as well lets lists with Windows line
// ends parse like the others.
std::string_view trimmedRule(std::string_view line)
{
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
        line.remove_suffix(1);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
        line.remove_prefix(1);
    return line;
}

// Capitals, '*' and '/' are refused, so a rule with a wildcard or a path before its caret is
// skipped.
bool isHostByte(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_';
}

// Several list names may lead to one engine name, as "css" and "stylesheet" do, so a rule can
// collect the same type twice.
const std::map<std::string_view, std::string_view>& resourceTypes()
{
    static const std::map<std::string_view, std::string_view> types = {
        {"script", "script"},
        {"image", "image"},
        {"stylesheet", "style-sheet"},
        {"css", "style-sheet"},
        {"font", "font"},
        {"media", "media"},
        {"xmlhttprequest", "raw"},
        {"xhr", "raw"},
        {"subdocument", "document"},
        {"frame", "document"},
        {"popup", "popup"},
    };
    return types;
}

} // namespace

// Compares the same three fields as operator==, so equal rules end up side by side after sorting.
bool FilterListConverter::Rule::operator<(const Rule& other) const
{
    return std::tie(host, loadType, resourceTypes) < std::tie(other.host, other.loadType, other.resourceTypes);
}

std::string FilterListConverter::hostURLFilter(std::string_view host)
{
    // The privacy report reads its tracker hosts back out of this very form.
    return TrackerHosts::hostFilter(host);
}

// Fills `rule` while reading, so after false it may be half filled and must be dropped.
// "||ads.example.com^$script,3p" gives the host "ads.example.com", the load type "third-party" and
// the one resource type "script".
bool FilterListConverter::parse(std::string_view line, Rule& rule)
{
    if (!line.starts_with("||"))
        return false;
    line.remove_prefix(2);
    size_t caret = line.find('^');
    if (caret == std::string_view::npos || caret == 0)
        return false;
    std::string_view host = line.substr(0, caret);
    // The host needs a dot inside it: "localhost", ".example.com" and "a..b" are all refused.
    if (!std::all_of(host.begin(), host.end(), isHostByte) || host.find('.') == std::string_view::npos
        || host.front() == '.' || host.back() == '.' || host.find("..") != std::string_view::npos)
        return false;
    rule.host = std::string(host);

    // With nothing after the caret the rule holds for every load and resource type; anything other
    // than an option list there refuses the rule.
    std::string_view rest = line.substr(caret + 1);
    if (rest.empty())
        return true;
    if (rest.front() != '$')
        return false;
    rest.remove_prefix(1);
    while (!rest.empty()) {
        size_t comma = rest.find(',');
        std::string_view option = rest.substr(0, comma);
        // Without a comma the option is all that was left, and the emptied rest ends the loop.
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        if (option == "third-party" || option == "3p") {
            rule.loadType = "third-party";
        } else if (option == "~third-party" || option == "first-party" || option == "1p") {
            rule.loadType = "first-party";
        } else if (auto it = resourceTypes().find(option); it != resourceTypes().end()) {
            rule.resourceTypes.emplace_back(it->second);
        } else {
            // An option we cannot express exactly (domain=, negated types, redirects, ...):
            // skipping the rule is safer than blocking more than the list means to.
            return false;
        }
    }
    // One order without repeats makes "$script,image" and "$image,script" equal, which the removal
    // of duplicates in rules() depends on.
    std::sort(rule.resourceTypes.begin(), rule.resourceTypes.end());
    rule.resourceTypes.erase(std::unique(rule.resourceTypes.begin(), rule.resourceTypes.end()), rule.resourceTypes.end());
    return true;
}

void FilterListConverter::addList(std::string_view text)
{
    while (!text.empty()) {
        size_t newline = text.find('\n');
        std::string_view line = trimmedRule(text.substr(0, newline));
        // Moves on before the line is looked at, so each `continue` below already stands at the
        // next line.
        text = newline == std::string_view::npos ? std::string_view() : text.substr(newline + 1);

        if (line.starts_with("!")) {
            for (std::string_view key : {"! Title:", "! Homepage:", "! Licence:", "! License:"}) {
                if (line.starts_with(key))
                    m_headers.emplace_back(line);
            }
            continue;
        }
        // An exception is a block rule behind "@@", so once that is cut off the same parser reads
        // both.
        bool exception = line.starts_with("@@");
        if (exception)
            line.remove_prefix(2);
        Rule rule;
        if (!parse(line, rule))
            continue;
        (exception ? m_exceptions : m_blocks).push_back(std::move(rule));
    }
}

nlohmann::json FilterListConverter::toJson(const Rule& rule, const char* action)
{
    nlohmann::json trigger = {{"url-filter", hostURLFilter(rule.host)}};
    // A key is written only when the rule has such options; a trigger without it isn't narrowed
    // that way.
    if (!rule.resourceTypes.empty())
        trigger["resource-type"] = rule.resourceTypes;
    if (!rule.loadType.empty())
        trigger["load-type"] = nlohmann::json::array({rule.loadType});
    return {{"trigger", trigger}, {"action", {{"type", action}}}};
}

nlohmann::json FilterListConverter::rules() const
{
    // Takes its list by value, so the members keep their order and counts. std::unique drops only
    // neighbours, hence the sort first.
    auto unique = [](std::vector<Rule> rules) {
        std::sort(rules.begin(), rules.end());
        rules.erase(std::unique(rules.begin(), rules.end()), rules.end());
        return rules;
    };
    nlohmann::json out = nlohmann::json::array();
    for (const auto& rule : unique(m_blocks))
        out.push_back(toJson(rule, "block"));
    for (const auto& rule : unique(m_exceptions))
        out.push_back(toJson(rule, "ignore-previous-rules"));
    return out;
}

} // namespace vimek
