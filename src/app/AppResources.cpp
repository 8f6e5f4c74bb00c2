#include "app/AppResources.h"

#include "platform/Files.h"

#include <cstdlib>

namespace vimek {

std::filesystem::path resourcePath(const std::string& name)
{
    namespace fs = std::filesystem;
    if (const char* dir = std::getenv("VIMEK_RESOURCE_DIR"); dir && *dir)
        return fs::path(dir) / name;
    std::error_code ec;
    fs::path program = fs::read_symlink("/proc/self/exe", ec);
    if (ec)
        return fs::path("resources") / name;
    fs::path beside = program.parent_path() / "resources" / name;
    if (fs::exists(beside, ec))
        return beside;
    return program.parent_path().parent_path() / "share" / "vimek" / name;
}

std::optional<std::string> shippedAdblockRules()
{
    auto text = files::read(resourcePath("adblock.json"));
    if (!text)
        return std::nullopt;
    return std::move(*text);
}

} // namespace vimek
