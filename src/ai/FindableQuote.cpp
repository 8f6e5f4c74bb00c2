/*
 * Finds out which part of a model's quote really stands in a page. The quote is first stripped of
 * Markdown and outer punctuation, then turned into a list of ever shorter beginnings. These are
 * tried one after the other with the page's own find, each from the answer to the one before,
 * until one matches or the list ends. The list is shared by the pending callbacks, so it lives as
 * long as the search.
 */
#include "ai/FindableQuote.h"

#include "ai/AnswerText.h"
#include "tab/Page.h"
#include "platform/TextCut.h"

#include <glib.h>

#include <memory>
#include <sstream>

namespace vimek {

namespace {

std::string replaceRegex(const std::string& text, const char* pattern, const char* replacement)
{
    // The patterns are constants of this file and must compile, as the result is used unchecked.
    // If the replacing fails, the text comes back unchanged.
    GRegex* regex = g_regex_new(pattern, GRegexCompileFlags(0), GRegexMatchFlags(0), nullptr);
    gchar* result = g_regex_replace(regex, text.c_str(), static_cast<gssize>(text.size()), 0, replacement,
        GRegexMatchFlags(0), nullptr);
    g_regex_unref(regex);
    std::string out = result ? result : text;
    g_free(result);
    return out;
}

// Trims white space and the characters " “ ” . … at both ends.
std::string trimQuoteEnds(const std::string& text)
{
    static const std::vector<std::string> ends = {"\"", "\u201c", "\u201d", ".", "\u2026"};
    std::string t = trimmedText(text);
    // Marks can be nested, so passes repeat until one removes nothing: from "Yes." in quotation
    // marks, the first pass takes the outer marks and the dot, and the next finds only Yes.
    bool changed = true;
    while (changed && !t.empty()) {
        changed = false;
        for (const auto& e : ends) {
            if (t.starts_with(e)) {
                t.erase(0, e.size());
                changed = true;
            }
            if (t.size() >= e.size() && t.ends_with(e)) {
                t.erase(t.size() - e.size());
                changed = true;
            }
        }
        const auto trimmed = trimmedText(t);
        changed = changed || trimmed.size() != t.size();
        t = trimmed;
    }
    return t;
}

void tryCandidates(Page& page, std::shared_ptr<std::vector<std::string>> candidates, std::size_t index,
    std::function<void(std::optional<std::string>)> done)
{
    if (index >= candidates->size()) {
        done(std::nullopt);
        return;
    }
    // The page is kept by address alone and has to outlive the whole chain of tries.
    auto* pagePointer = &page;
    page.evaluateScript(findScript((*candidates)[index], false), ScriptWorld::named("vimek-agent"),
        [pagePointer, candidates, index, done](std::optional<nlohmann::json> result) {
            // A script that fails or returns something other than true counts as no match, and the
            // next candidate follows.
            if (result && result->is_boolean() && result->get<bool>()) {
                done((*candidates)[index]);
                return;
            }
            tryCandidates(*pagePointer, candidates, index + 1, done);
        });
}

} // namespace

std::string cleanQuote(const std::string& quote)
{
    std::string t = quote;
    eraseAll(t, "**");
    eraseAll(t, "`");
    // White space must follow the marker: "2. Rates rose" becomes "Rates rose", while "-5 degrees"
    // stays whole. Bold marks are gone by now, so a marker inside them is found too.
    t = replaceRegex(t, "^\\s*(?:[-*+>#]+|\\d+[.)])\\s+", "");
    t = replaceRegex(t, "\\[([^\\]]*)\\]\\([^)]*\\)", "\\1");
    return trimQuoteEnds(t);
}

std::vector<std::string> quoteCandidates(const std::string& cleaned)
{
    std::vector<std::string> candidates;
    if (cleaned.empty())
        return candidates;
    candidates.push_back(cleaned);
    std::vector<std::string> words;
    std::size_t start = 0;
    while (start <= cleaned.size()) {
        auto space = cleaned.find(' ', start);
        if (space == std::string::npos)
            space = cleaned.size();
        if (space > start)
            words.push_back(cleaned.substr(start, space - start));
        start = space + 1;
    }
    for (std::size_t n : {8u, 5u, 3u}) {
        // Equal length would repeat the whole quote. Six words give the whole, the first 5 and the
        // first 3; three words give only the whole.
        if (words.size() <= n)
            continue;
        std::string joined;
        for (std::size_t i = 0; i < n; ++i)
            joined += (i ? " " : "") + words[i];
        candidates.push_back(joined);
    }
    return candidates;
}

std::string findScript(const std::string& text, bool keep)
{
    // The JSON form is a quoted and escaped script string. Invalid UTF-8 is replaced, where the
    // default handling would throw.
    const auto q = nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (keep)
        return "(() => { getSelection().removeAllRanges(); return window.find(" + q + ", false, false, true); })()";
    return "(() => { getSelection().removeAllRanges(); const ok = window.find(" + q
        + ", false, false, true); getSelection().removeAllRanges(); return ok; })()";
}

void findableQuote(Page& page, const std::string& quote, std::function<void(std::optional<std::string>)> done)
{
    auto candidates = std::make_shared<std::vector<std::string>>(quoteCandidates(cleanQuote(quote)));
    tryCandidates(page, candidates, 0, std::move(done));
}

} // namespace vimek
