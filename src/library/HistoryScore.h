#pragma once

#include "platform/Date.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vimek {

// One word of a history query, folded, with the forms it is looked for in once per
// search rather than once per entry.
struct HistoryQueryWord {
    explicit HistoryQueryWord(std::string folded);

    std::string word;
    std::string afterSpace;
    // After ".", "/" and "-", the separators a word may start at inside an address.
    std::string afterSeparator[3];
};

// The folded query split at spaces (only " "; tabs are part of a word), empty pieces
// dropped.
std::vector<HistoryQueryWord> historyQueryWords(std::string_view query);

// The address as it is matched: without a leading "http://" or "https://" (lower case
// only) and a "www." right after it.
std::string_view historyDisplayForm(std::string_view url);

// How well an entry matches; 0 when any word matches neither title nor address. `words`
// are folded query words; title and address are taken as stored.
double historyScore(const std::vector<std::string>& words, std::string_view title, std::string_view url,
                    std::int64_t visits, Date last, Date now);

// The same score from a title and display form already folded, as the store keeps them.
double historyScoreFolded(const std::vector<HistoryQueryWord>& words, std::string_view foldedTitle,
                          std::string_view foldedURL, std::int64_t visits, Date last, Date now);

} // namespace vimek
