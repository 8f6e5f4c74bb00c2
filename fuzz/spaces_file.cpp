// Spaces files, ours (JSON and HTML) and other programs' bookmark files: whatever reads
// goes out again as valid UTF-8 and reads back as the same spaces.

#include "FuzzSupport.h"

#include "library/SpacesFile.h"

namespace {

const std::vector<std::string> palette = {"#F1D6DC", "#D8E4F4", "#CFE8D4"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const vimek::Date now = vimek::Date::fromUnix(1767225600);
    auto file = vimek::parseSpacesFile(vimek::fuzz::text(data, size), "Imported", now, palette);
    if (!file)
        return 0;
    std::string json = vimek::spacesJSON(*file);
    std::string html = vimek::spacesHTML(*file);
    vimek::fuzz::requireValidUTF8(json, "the spaces JSON");
    vimek::fuzz::requireValidUTF8(html, "the spaces HTML");
    auto fromJSON = vimek::parseSpacesFile(json, "Imported", now, palette);
    if (!fromJSON)
        vimek::fuzz::fail("the written spaces JSON does not read back", json);
    if (vimek::fuzz::isValidUTF8(vimek::fuzz::text(data, size)) && !(fromJSON->spaces == file->spaces))
        vimek::fuzz::fail("the spaces changed in a round trip through JSON", json);
    if (!vimek::parseSpacesFile(html, "Imported", now, palette) && !file->spaces.empty()) {
        bool anyLink = false;
        for (const auto& space : file->spaces)
            anyLink = anyLink || !space.items.empty();
        if (anyLink)
            vimek::fuzz::fail("the written spaces HTML does not read back", html);
    }
    return 0;
}
