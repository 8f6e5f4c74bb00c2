/*
 * Finds the address that typed text is the beginning of, and the part of it still to be shown.
 * Candidates are gathered in order of preference, and the first fitting one wins unless some
 * candidate equals the text exactly. Matching ignores case and the http and https schemes, and
 * looks at hosts alone until the text contains a slash.
 */
#include "palette/SiteCompletion.h"

#include "library/Bookmarks.h"
#include "library/History.h"
#include "model/Browser.h"
#include "palette/CandidateSearch.h"
#include "palette/PaletteTargets.h"

#include <glib.h>

namespace vimek {

namespace {

constexpr size_t historyCandidates = 400;

void removeAll(std::string& text, std::string_view what)
{
    // The search resumes where the erased piece began, so a repeat directly behind it is removed
    // too.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at))
        text.erase(at, what.size());
}

std::string normalised(std::string_view candidate)
{
    std::string c = lowerCased(candidate);
    if (c.starts_with("https://"))
        c.erase(0, 8);
    if (c.starts_with("http://"))
        c.erase(0, 7);
    if (c.starts_with("www."))
        c.erase(0, 4);
    while (c.ends_with('/'))
        c.pop_back();
    return c;
}

std::string_view hostPart(std::string_view site)
{
    // "github.com/a/b" gives "github.com". The result is a view into `site`, so the caller's
    // string must outlive it.
    size_t start = site.find_first_not_of('/');
    if (start == std::string_view::npos)
        return site;
    size_t end = site.find('/', start);
    return site.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

size_t characters(std::string_view text)
{
    return static_cast<size_t>(g_utf8_strlen(text.data(), static_cast<gssize>(text.size())));
}

} // namespace

const std::vector<std::string_view>& popularSites()
{
    static const std::vector<std::string_view> sites = {
        "google.com", "duckduckgo.com", "bing.com", "gmail.com", "mail.google.com", "outlook.live.com",
        "proton.me", "youtube.com", "netflix.com", "twitch.tv", "vimeo.com", "spotify.com", "github.com",
        "gitlab.com", "bitbucket.org", "stackoverflow.com", "wikipedia.org", "en.wikipedia.org",
        "wiktionary.org", "reddit.com", "x.com", "twitter.com", "facebook.com", "instagram.com",
        "linkedin.com", "mastodon.social", "bsky.app", "threads.net", "amazon.com", "ebay.com", "etsy.com",
        "aliexpress.com", "nytimes.com", "theguardian.com", "bbc.com", "bbc.co.uk", "reuters.com",
        "news.ycombinator.com", "chatgpt.com", "claude.ai", "gemini.google.com", "perplexity.ai",
        "notion.so", "slack.com", "figma.com", "docs.google.com", "drive.google.com", "dropbox.com",
        "trello.com", "zoom.us", "developer.mozilla.org", "npmjs.com", "docs.python.org",
    };
    return sites;
}

std::vector<std::string> completionCandidates(const Browser& window, const PaletteTargets& targets)
{
    std::vector<std::string> candidates;
    // A private window leaves out the history, but its open tabs, the bookmarks and the popular
    // sites still count. The order matters, as `siteCompletion` keeps the first match.
    if (!window.isPrivate() && targets.history)
        candidates = targets.history->mostVisitedURLs(historyCandidates);
    for (const auto& tab : window.tabs())
        candidates.push_back(tab->record().url);
    if (targets.bookmarks) {
        for (const Bookmark* link : bookmarkLinks(targets.bookmarks->items()))
            candidates.push_back(*link->url);
    }
    for (auto site : popularSites())
        candidates.emplace_back(site);
    return candidates;
}

bool mayComplete(std::string_view t)
{
    if (t.empty() || t.find(' ') != std::string_view::npos || t.starts_with('>'))
        return false;
    return t.find("://") == std::string_view::npos || characters(t) >= 9;
}

std::optional<std::string> siteCompletion(std::string_view text, const std::vector<std::string>& candidates)
{
    if (!mayComplete(text))
        return std::nullopt;
    std::string typed = lowerCased(text);
    removeAll(typed, "https://");
    removeAll(typed, "http://");
    // An empty text is a prefix of every candidate, so the first one would be offered for nothing
    // typed.
    if (typed.empty())
        return std::nullopt;
    bool path = typed.find('/') != std::string::npos;
    // Finding a match does not end the loop, since a later candidate may equal the text and call
    // the completion off.
    std::optional<std::string> longer;
    for (const auto& candidate : candidates) {
        std::string site = normalised(candidate);
        std::string_view offered = path ? std::string_view(site) : hostPart(site);
        // A text that is itself one of the addresses is complete: Return opens what was
        // typed, never a longer form of it that happens to be visited more.
        if (offered == typed)
            return std::nullopt;
        // A typed path is a whole page already when the longer form only adds a query or a
        // fragment to it: that is the same page in another state, not the rest of a name.
        if (longer || !offered.starts_with(typed))
            continue;
        // The index is in range: `offered` starts with `typed` and is not equal to it, so it has
        // at least one more character.
        const char next = offered[typed.size()];
        if (path && (next == '?' || next == '#'))
            continue;
        longer = std::string(offered);
    }
    return longer;
}

std::string completionSuffix(std::string_view typed, const std::optional<std::string>& completion)
{
    if (!completion)
        return {};
    std::string c = lowerCased(*completion);
    std::string t = lowerCased(typed);
    removeAll(t, "https://");
    removeAll(t, "http://");
    // Text starting with "http" gets no suffix, and `PaletteState::takeRight` then refuses the
    // completion as well.
    if (!c.starts_with(t) || typed.starts_with("http"))
        return {};
    // Characters, not bytes, are skipped: the typed text may hold letters outside ASCII.
    size_t k = characters(typed);
    // For "GitH" and "github.com", 4 characters are skipped and "ub.com" is left. The `min` keeps
    // the pointer from moving past the end of the completion.
    const char* rest = g_utf8_offset_to_pointer(completion->c_str(), static_cast<glong>(std::min(k, characters(*completion))));
    return std::string(rest);
}

} // namespace vimek
