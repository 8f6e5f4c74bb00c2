// An extension package (CRX or zip): it unpacks into its own folder or is refused, and
// never writes beside that folder or leaves a link. What unpacks has its manifest read as
// on install, in the language its _locales give.

#include "FuzzSupport.h"

#include "downloads/extensions/ExtensionManifest.h"
#include "downloads/extensions/ExtensionUnpack.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    vimek::fuzz::ScratchFolder folder;
    auto destination = folder.path() / "unpacked";
    vimek::UnpackLimits limits;
    limits.maxExpandedBytes = 4u << 20;
    limits.maxEntries = 200;
    auto unpacked = vimek::unpackExtension(vimek::fuzz::text(data, size), destination, limits);
    if (unpacked && !std::filesystem::is_regular_file(destination / "manifest.json"))
        vimek::fuzz::fail("a package without a manifest was taken");
    if (unpacked) {
        auto manifest = vimek::readManifest(destination);
        if (!manifest && manifest.error().message.empty())
            vimek::fuzz::fail("a manifest was refused without a message");
    }
    if (!unpacked && unpacked.error().message.empty())
        vimek::fuzz::fail("a package was refused without a message");
    folder.requireOnly({"unpacked"});
    return 0;
}
