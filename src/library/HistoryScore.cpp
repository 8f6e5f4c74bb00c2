/*
 * Scores how well a history entry matches a query. The query is folded and split into words once,
 * each with its word-start variants prebuilt, so that scoring many entries builds no strings.
 * Every word adds the better of its title and address weights, and the sum is then scaled by visit
 * count and age.
 */
#include "library/HistoryScore.h"

#include "library/TextFolding.h"

#include <algorithm>
#include <cmath>

namespace vimek {

namespace {

constexpr double titleStart = 3.0;
constexpr double titleInside = 2.0;
constexpr double urlStart = 3.5;
constexpr double urlAfterSeparator = 2.5;
constexpr double urlInside = 1.5;

bool containsFrom(std::string_view text, std::string_view needle, size_t from)
{
    return text.find(needle, from) != std::string_view::npos;
}

} // namespace

HistoryQueryWord::HistoryQueryWord(std::string folded)
    : word(std::move(folded))
    , afterSpace(" " + word)
    , afterSeparator{"." + word, "/" + word, "-" + word}
{
}

std::vector<HistoryQueryWord> historyQueryWords(std::string_view query)
{
    std::string folded = foldForSearch(query);
    std::vector<HistoryQueryWord> words;
    size_t start = 0;
    while (start <= folded.size()) {
        size_t end = folded.find(' ', start);
        if (end == std::string::npos)
            end = folded.size();
        // Leading, trailing or doubled spaces give empty pieces, which are skipped; a blank query
        // yields no words and so scores 0.
        if (end > start)
            words.emplace_back(folded.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

std::string_view historyDisplayForm(std::string_view url)
{
    if (url.starts_with("https://"))
        url.remove_prefix(8);
    else if (url.starts_with("http://"))
        url.remove_prefix(7);
    else
        return url;
    if (url.starts_with("www."))
        url.remove_prefix(4);
    return url;
}

double historyScoreFolded(const std::vector<HistoryQueryWord>& words, std::string_view foldedTitle,
                          std::string_view foldedURL, std::int64_t visits, Date last, Date now)
{
    double sum = 0;
    for (const auto& query : words) {
        const std::string& word = query.word;
        // The plain finds decide whether the word matches at all; the narrower forms can
        // only occur at or after the first plain match, so they search from there.
        size_t inTitle = foldedTitle.find(word);
        size_t inURL = foldedURL.find(word);
        // One word found in neither text rejects the whole entry, whatever the others scored.
        if (inTitle == std::string_view::npos && inURL == std::string_view::npos)
            return 0;

        double titlePart = 0;
        if (inTitle == 0)
            titlePart = titleStart;
        else if (inTitle != std::string_view::npos)
            titlePart = containsFrom(foldedTitle, query.afterSpace, inTitle - 1) ? titleStart : titleInside;

        // No title weight exceeds this one, so the title needs no comparison.
        if (inURL == 0) {
            sum += urlStart;
            continue;
        }
        double urlPart = 0;
        if (inURL != std::string_view::npos) {
            urlPart = urlInside;
            for (const auto& form : query.afterSeparator) {
                if (containsFrom(foldedURL, form, inURL - 1)) {
                    urlPart = urlAfterSeparator;
                    break;
                }
            }
        }
        sum += (urlPart > 0 && urlPart >= titlePart) ? urlPart : titlePart;
    }
    // A last visit later than `now` counts as age zero. Three visits, the last 14 days ago, give a
    // visit factor of 3 and a recency of 0.65; recency never falls below 0.3, so old entries still
    // rank.
    double ageDays = std::max(0.0, now.since(last)) / 86400.0;
    double visitFactor = std::log2(static_cast<double>(visits) + 1.0) + 1.0;
    double recency = 0.7 / (ageDays / 14.0 + 1.0) + 0.3;
    return recency * (visitFactor * sum);
}

// Folds the title and address itself but takes `words` as already folded.
double historyScore(const std::vector<std::string>& words, std::string_view title, std::string_view url,
                    std::int64_t visits, Date last, Date now)
{
    std::vector<HistoryQueryWord> prepared;
    prepared.reserve(words.size());
    for (const auto& word : words)
        prepared.emplace_back(word);
    return historyScoreFolded(prepared, foldForSearch(title), foldForSearch(historyDisplayForm(url)), visits,
                              last, now);
}

} // namespace vimek
