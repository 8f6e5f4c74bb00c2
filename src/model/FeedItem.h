#pragma once

#include <string>

namespace vimek {

// One entry of a live folder's feed: an RSS item or an Atom entry.
struct FeedItem {
    std::string title;
    std::string link;

    friend bool operator==(const FeedItem&, const FeedItem&) = default;
};

} // namespace vimek
