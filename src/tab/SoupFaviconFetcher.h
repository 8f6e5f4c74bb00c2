#pragma once

#include "tab/FaviconFetcher.h"
#include "tab/TabNavigationHost.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

typedef struct _SoupSession SoupSession;

namespace vimek {

// Downloads the icon a page named. The address comes from the page, so it is held to
// http, https and data addresses, a size cap, a time-out and a limit on the picture's
// size before anything is decoded; the picture is then scaled to 32 by 32 and handed over
// as PNG.
class SoupFaviconFetcher final : public FaviconFetcher {
public:
    static constexpr std::size_t maximumBytes = 512 * 1024;
    static constexpr unsigned timeoutSeconds = 10;
    static constexpr int maximumSide = 1024;
    static constexpr int iconSide = 32;

    // Turns downloaded bytes into a 32 by 32 PNG; none when they are no picture or the
    // picture is wider or taller than `maximumSide`. The toolkit layer installs it.
    using Decoder = std::function<std::optional<SiteIcon>(const std::vector<std::uint8_t>& data)>;

    SoupFaviconFetcher();
    ~SoupFaviconFetcher() override;
    SoupFaviconFetcher(const SoupFaviconFetcher&) = delete;
    SoupFaviconFetcher& operator=(const SoupFaviconFetcher&) = delete;

    static SoupFaviconFetcher& shared();
    void setDecoder(Decoder decoder) { m_decoder = std::move(decoder); }

    static bool isAcceptableAddress(const std::string& url);

    // Calls `done` on the main loop with the icon, or none when nothing usable arrived.
    // `done` is not called for an address that is not acceptable.
    bool fetch(const std::string& url, std::function<void(std::optional<SiteIcon>)> done);
    // The icon cache's port; the limits above apply (they are the stricter ones).
    void fetch(const std::string& url, const FaviconFetchLimits& limits,
        std::function<void(std::optional<std::string> png)> completion) override;

private:
    struct Transfer;
    static void finish(Transfer* transfer);

    SoupSession* m_session = nullptr;
    Decoder m_decoder;
};

} // namespace vimek
