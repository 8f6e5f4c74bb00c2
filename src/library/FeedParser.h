#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vimek {

// One RSS item or Atom entry of a live folder's feed.
struct FeedEntry {
    std::string title;
    std::string link;

    friend bool operator==(const FeedEntry&, const FeedEntry&) = default;
};

// The entries of an RSS or Atom document, in order, at most `limit`: those completed before
// the end or before the first error. Element names are matched as written ("atom:link" is
// no link); an entry without a title is listed under its link; one whose link is not a web
// address is left out. The document reaches no network or file, and its entities are
// never expanded.
std::vector<FeedEntry> parseFeed(std::string_view bytes, size_t limit);

} // namespace vimek
