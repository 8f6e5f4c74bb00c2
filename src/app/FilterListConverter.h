#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace vimek {

// Turns the domain-anchored network rules of Adblock Plus style filter lists (EasyList,
// EasyPrivacy) into the engine's content-blocking rules. Only rules the engine can match
// quickly and exactly are taken: "||host^" with at most the options third-party, first-party
// and the common resource types; exceptions of the same form become rules that switch the
// earlier ones off. Everything else (cosmetic filters, paths, wildcards, domain= options,
// redirects) is skipped rather than guessed at.
class FilterListConverter {
public:
    // Adds the rules of one filter list's text.
    void addList(std::string_view text);

    // The rules as a JSON array: blocking rules first, then the exceptions, so that each
    // exception overrides every block before it. Each host and option set appears once.
    nlohmann::json rules() const;

    size_t blockCount() const { return m_blocks.size(); }
    size_t exceptionCount() const { return m_exceptions.size(); }

    // The header lines ("! Title: ...", "! Homepage: ...", "! Licence: ...") of the lists
    // added, for the licence notice shipped beside the rules.
    const std::vector<std::string>& headerLines() const { return m_headers; }

    // The engine's URL filter that matches a host and its subdomains.
    static std::string hostURLFilter(std::string_view host);

private:
    struct Rule {
        std::string host;
        std::string loadType; // empty, "third-party" or "first-party"
        std::vector<std::string> resourceTypes;
        bool operator<(const Rule& other) const;
        bool operator==(const Rule& other) const = default;
    };
    static bool parse(std::string_view line, Rule& rule);
    static nlohmann::json toJson(const Rule& rule, const char* action);

    std::vector<Rule> m_blocks;
    std::vector<Rule> m_exceptions;
    std::vector<std::string> m_headers;
};

} // namespace vimek
