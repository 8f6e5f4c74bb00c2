/*
 * Extracts tracker hosts from the content-blocking rules and answers whether a host falls under
 * one of them. fromRuleFile() streams the JSON through RuleFilters, which hands over each
 * trigger's URL filter; filters of the one known shape are stripped to a host and put in the set.
 * Lookups split a host into labels and try it and its parent domains against that set.
 * hostFilter() builds the same shape in the other direction, so both share the prefix and suffix
 * constants.
 */
#include "sitetools/privacy/TrackerHosts.h"

#include <glib.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <vector>

namespace vimek {

namespace {

// Matched as literal text, not run as a pattern: a filter spelled differently names no tracker,
// even if it would match the same addresses.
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
        // An empty label is skipped here, so "ads.example." and "ads..example" both give "ads" and
        // "example".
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
        // The length keeps the read inside the view. The two values tested below are GLib's
        // answers for an invalid sequence and for one cut short.
        gunichar c = g_utf8_get_char_validated(p, end - p);
        if (c == static_cast<gunichar>(-1) || c == static_cast<gunichar>(-2) || !g_unichar_isalnum(c))
            return false;
        p = g_utf8_next_char(p);
    }
    return true;
}

// Turns "ads\.example" into "ads.example". Any other backslash is kept, and isHostText then
// refuses the text, so filters with further pattern syntax yield no host.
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

// Reads the rules as they stream past, keeping only each rule's "trigger"."url-filter":
// the list is large, and a tree of every rule would cost more than the hosts themselves.
class RuleFilters final : public nlohmann::json_sax<nlohmann::json> {
public:
    explicit RuleFilters(std::function<void(std::string&)> filter)
        : m_filter(std::move(filter))
    {
    }
    bool shaped() const { return m_shaped; }

    bool null() override { return value(); }
    bool boolean(bool) override { return value(); }
    bool number_integer(number_integer_t) override { return value(); }
    bool number_unsigned(number_unsigned_t) override { return value(); }
    bool number_float(number_float_t, const string_t&) override { return value(); }
    bool binary(binary_t&) override { return value(); }
    bool string(string_t& text) override
    {
        // Depth 3 is the list, the rule and its trigger. The depth check leaves out strings nested
        // deeper, such as those in an array inside the trigger.
        if (m_stack.size() == 3 && m_inTrigger && m_key == "url-filter")
            m_filter(text);
        return value();
    }
    bool start_object(std::size_t) override
    {
        // Depth 2 is directly inside a rule, so a "trigger" key further down does not count.
        // Returning false here and below stops the parser.
        if (m_stack.size() == 2 && m_key == "trigger")
            m_inTrigger = true;
        else if (m_stack.size() == 0)
            return m_shaped = false; // the top level must be an array
        m_stack.push_back(Kind::Object);
        return true;
    }
    bool end_object() override
    {
        m_stack.pop_back();
        // Back at depth 2, a direct child of the rule has closed, so the trigger is over.
        if (m_stack.size() == 2)
            m_inTrigger = false;
        m_key.clear();
        return true;
    }
    bool start_array(std::size_t) override
    {
        if (m_stack.size() == 1)
            return m_shaped = false; // a rule must be an object
        m_stack.push_back(Kind::Array);
        return true;
    }
    bool end_array() override
    {
        m_stack.pop_back();
        m_key.clear();
        return true;
    }
    bool key(string_t& name) override
    {
        // Deeper keys cannot lead to a filter, so they are not copied.
        if (m_stack.size() <= 3)
            m_key = name;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override
    {
        return m_shaped = false;
    }

private:
    enum class Kind { Object, Array };
    // A plain value: at the top level or as a whole rule it breaks the file's shape.
    bool value()
    {
        // Depth 0 is the top level and depth 1 the list itself, where only rule objects may stand.
        if (m_stack.size() <= 1)
            return m_shaped = false;
        return true;
    }

    std::function<void(std::string&)> m_filter;
    std::vector<Kind> m_stack;
    std::string m_key;
    bool m_inTrigger = false;
    bool m_shaped = true;
};

TrackerHosts TrackerHosts::fromRuleFile(std::string_view text)
{
    TrackerHosts set;
    RuleFilters reader([&set](std::string& f) {
        // The length is checked first: a text shorter than both parts together would make the
        // unsigned subtraction below wrap round.
        if (f.size() < filterPrefix.size() + filterSuffix.size() || !f.starts_with(filterPrefix) || !f.ends_with(filterSuffix))
            return;
        std::string host = unescapedDots(
            std::string_view(f).substr(filterPrefix.size(), f.size() - filterPrefix.size() - filterSuffix.size()));
        if (isHostText(host))
            set.m_hosts.insert(std::move(host));
    });
    // Hosts are inserted while the text is still being read, so a file that fails halfway has
    // already filled the set; an empty one is returned instead.
    if (!nlohmann::json::sax_parse(text, &reader) || !reader.shaped())
        return TrackerHosts();
    return set;
}

bool TrackerHosts::isTracker(std::string_view host) const
{
    auto labels = labelsOf(host);
    if (labels.empty() || m_hosts.empty())
        return false;
    // The loop below needs two labels, so a name such as "localhost" is looked up here.
    if (labels.size() == 1)
        return m_hosts.contains(labels.front());
    // "a.ads.example" is tried as "a.ads.example" and then "ads.example"; "example" alone is not
    // tried.
    for (size_t from = 0; from + 2 <= labels.size(); ++from) {
        if (m_hosts.contains(joined(labels, from)))
            return true;
    }
    return false;
}

// The reverse of the extraction in fromRuleFile(). Only dots are escaped, so the host should hold
// nothing but the characters isHostText accepts; neither that nor its case is checked.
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
    // "x.ads.example" has three labels and starts at index 1, giving "ads.example"; one or two
    // labels are kept whole, and an empty host gives an empty string.
    return joined(labels, labels.size() > 2 ? labels.size() - 2 : 0);
}

} // namespace vimek
