#pragma once

#include <functional>
#include <optional>
#include <string>

namespace vimek {

// Bounds on what a page-chosen icon address may cost us. The page picks the address, so
// it is untrusted: the download, the decoded picture and the time spent are all capped.
struct FaviconFetchLimits {
    // Bytes of the answer body (or of the decoded data: address).
    size_t maxBytes = 512 * 1024;
    // Seconds from the request to the decoded icon; a later answer is dropped.
    double timeoutSeconds = 10;
    // Width and height, in pixels, of the largest picture that is decoded at all.
    int maxDimension = 1024;
};

// Downloads and decodes one icon; implemented by the engine adapter, which has the image
// library, and handed to the icon cache by the application. The answer is the icon as PNG data of 32 by 32 pixels (the picture scaled to fill
// the whole square), or no value when nothing usable arrived: a network error, an answer
// over the limits, or data that is not an image (such as an error page). Answers arrive on
// the main loop.
class FaviconFetcher {
public:
    virtual ~FaviconFetcher() = default;
    virtual void fetch(const std::string& url, const FaviconFetchLimits& limits,
        std::function<void(std::optional<std::string> png)> completion)
        = 0;
};

} // namespace vimek
