#pragma once

#include "model/FeedItem.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vimek {

// The port through which live folders get their feeds: the library downloads the address
// and reads the body as RSS or Atom. The window model only keeps what comes back.
class FeedSource {
public:
    virtual ~FeedSource() = default;

    // The entries of the feed in document order; none when no response body arrived (a
    // failed connection). Any body that arrived, an error page too, is read, and one
    // without entries gives an empty list. `done` runs once, on the main loop, never
    // before fetch() has returned.
    using Done = std::function<void(std::optional<std::vector<FeedItem>>)>;
    virtual void fetch(const std::string& url, Done done) = 0;
};

} // namespace vimek
