#include "sitetools/privacy/TrackerHosts.h"

#include <glib.h>
#include <nlohmann/json.hpp>

#include <vector>

namespace vimek {

namespace {

constexpr std::string_view filterPrefix = "^[a-z]+://([^/]*\\.)?";
constexpr std::string_view filterSuffix = "[:/]";

// The host's labels in lower case; doubled, leading and trailing dots add none.
std::vector<std::string> labelsOf(std::string_view host)
{
    std::vector<std::string> labels;
    std::string lowered(host);
    for (char& c : lowered)
        c = g_ascii_tolower(c);
    size_t start = 0;
    while (start <= lowered.size()) {
        size_t dot = lowered.find('.', start);
        if (dot == std::string::npos)
            dot = lowered.size();
        if (dot > start)
            labels.push_back(lowered.substr(start, dot - start));
        start = dot + 1;
    }
    return labels;
}

std::string joined(const std::vector<std::string>& labels, size_t from)
{
    std::string out;
    for (size_t i = from; i < labels.size(); ++i) {
        if (i > from)
            out += '.';
        out += labels[i];
    }
    return out;
}

// Letters and digits of any script, dots and hyphens: what a host in a filter may hold.
bool isHostText(std::string_view text)
{
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        auto byte = static_cast<unsigned char>(*p);
        if (byte < 0x80) {
            if (!g_ascii_isalnum(*p) && *p != '.' && *p != '-')
                return false;
            ++p;
            continue;
        }
        gunichar c = g_utf8_get_char_validated(p, end - p);
        if (c == static_cast<gunichar>(-1) || c == static_cast<gunichar>(-2) || !g_unichar_isalnum(c))
            return false;
        p = g_utf8_next_char(p);
    }
    return true;
}

std::string unescapedDots(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '.') {
            out += '.';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

} // namespace

TrackerHosts TrackerHosts::fromRuleFile(std::string_view text)
{
    TrackerHosts set;
    auto rules = nlohmann::json::parse(text, nullptr, false);
    if (!rules.is_array())
        return set;
    for (const auto& rule : rules) {
        if (!rule.is_object())
            return TrackerHosts();
    }
    for (const auto& rule : rules) {
        auto trigger = rule.find("trigger");
        if (trigger == rule.end() || !trigger->is_object())
            continue;
        auto filter = trigger->find("url-filter");
        if (filter == trigger->end() || !filter->is_string())
            continue;
        const auto& f = filter->get_ref<const std::string&>();
        if (f.size() < filterPrefix.size() + filterSuffix.size() || !f.starts_with(filterPrefix) || !f.ends_with(filterSuffix))
            continue;
        std::string host = unescapedDots(
            std::string_view(f).substr(filterPrefix.size(), f.size() - filterPrefix.size() - filterSuffix.size()));
        if (isHostText(host))
            set.m_hosts.insert(std::move(host));
    }
    return set;
}

bool TrackerHosts::isTracker(std::string_view host) const
{
    auto labels = labelsOf(host);
    if (labels.empty() || m_hosts.empty())
        return false;
    if (labels.size() == 1)
        return m_hosts.contains(labels.front());
    for (size_t from = 0; from + 2 <= labels.size(); ++from) {
        if (m_hosts.contains(joined(labels, from)))
            return true;
    }
    return false;
}

std::string TrackerHosts::hostFilter(std::string_view host)
{
    std::string escaped;
    for (char c : host) {
        if (c == '.')
            escaped += "\\.";
        else
            escaped += c;
    }
    return std::string(filterPrefix) + escaped + std::string(filterSuffix);
}

std::string trackerDomain(std::string_view host)
{
    auto labels = labelsOf(host);
    return joined(labels, labels.size() > 2 ? labels.size() - 2 : 0);
}

} // namespace vimek
