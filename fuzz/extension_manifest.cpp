// An extension's manifest.json: any text reads or is refused with a message, and no
// exception of the JSON library comes out.

#include "FuzzSupport.h"

#include "downloads/extensions/ExtensionManifest.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto manifest = vimek::parseManifest(std::string(vimek::fuzz::text(data, size)));
    if (!manifest && manifest.error().message.empty())
        vimek::fuzz::fail("a manifest was refused without a message");
    if (manifest) {
        (void)manifest->requestedPatterns();
        (void)manifest->iconFor(48);
    }
    return 0;
}
