#pragma once

#include "tab/FaviconFetcher.h"

#include <functional>
#include <optional>
#include <string>

typedef struct _SoupSession SoupSession;

namespace vimek {

// Downloads the icon a page named, for the icon cache. The address comes from the page, so
// it is held to http, https and data addresses and to the cache's limits: the bytes are
// capped while they arrive, the whole fetch is given up after the time limit, and a picture
// larger than the limit is refused before it is decoded. The picture is then scaled to 32
// by 32 and handed over as PNG.
class SoupFaviconFetcher final : public FaviconFetcher {
public:
    SoupFaviconFetcher();
    ~SoupFaviconFetcher() override;
    SoupFaviconFetcher(const SoupFaviconFetcher&) = delete;
    SoupFaviconFetcher& operator=(const SoupFaviconFetcher&) = delete;

    static SoupFaviconFetcher& shared();

    static bool isAcceptableAddress(const std::string& url);

    // Answers on the main loop, exactly once: the icon, or none when nothing usable arrived
    // (also for an address that is not acceptable).
    void fetch(const std::string& url, const FaviconFetchLimits& limits,
        std::function<void(std::optional<std::string> png)> completion) override;

private:
    struct Transfer;

    SoupSession* m_session = nullptr;
};

} // namespace vimek
