// A site's icon as the icon cache keeps it: the host (the first byte gives its length) names
// the file, the rest is the picture. It is kept only when the host can name a file and the
// data is a PNG within the size limit; then exactly "HOST.png" is written in the icon
// folder, nothing beside it, and the next start reads the same bytes back from it.

#include "FuzzSupport.h"

#include "platform/ManualTimeSource.h"
#include "tab/FaviconCache.h"

#include <algorithm>
#include <system_error>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    std::size_t hostLength = std::min<std::size_t>(data[0], size - 1);
    std::string host(vimek::fuzz::text(data + 1, hostLength));
    std::string png(vimek::fuzz::text(data + 1 + hostLength, size - 1 - hostLength));

    vimek::fuzz::ScratchFolder scratch;
    auto folder = scratch.path() / "Favicons";
    vimek::ManualTimeSource time;
    bool usable = vimek::FaviconCache::isUsableHost(host) && vimek::FaviconCache::isPNG(png);
    {
        vimek::FaviconCache cache(folder, time);
        auto image = cache.store(host, png, vimek::FaviconStorage::Disk);
        if (bool(image) != usable)
            vimek::fuzz::fail(usable ? "a usable icon was not kept" : "an unusable icon was kept", host);
        if (image && image->png != png)
            vimek::fuzz::fail("the kept icon is not the picture given", host);
    }
    scratch.requireOnly({"Favicons"});
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (!usable || entry.path().filename() != host + ".png" || !entry.is_regular_file())
            vimek::fuzz::fail("the icon folder holds something but the host's picture", entry.path().filename().string());

    if (usable) {
        vimek::FaviconCache next(folder, time);
        auto read = next.imageForHost(host);
        if (!read || read->png != png)
            vimek::fuzz::fail("the icon kept on disk does not read back", host);
    }
    return 0;
}
