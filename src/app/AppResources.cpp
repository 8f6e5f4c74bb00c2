#include "app/AppResources.h"

#include "platform/Files.h"

#include <glib.h>

#include <mutex>
#include <set>

// Where the shipped files are, relative to the folder of the program: the build passes both
// so that they follow its own install layout and build tree.
#ifndef VIMEK_INSTALLED_RESOURCES
#define VIMEK_INSTALLED_RESOURCES "../share/vimek"
#endif
#ifndef VIMEK_BUILD_RESOURCES
#define VIMEK_BUILD_RESOURCES "../resources"
#endif

namespace vimek {

namespace fs = std::filesystem;

std::vector<fs::path> resourceFolders(const fs::path& program)
{
    fs::path folder = program.parent_path();
    return {
        (folder / VIMEK_INSTALLED_RESOURCES).lexically_normal(),
        (folder / VIMEK_BUILD_RESOURCES).lexically_normal(),
    };
}

std::optional<fs::path> findResource(const std::vector<fs::path>& folders, const std::string& name)
{
    for (const auto& folder : folders) {
        std::error_code ec;
        fs::path candidate = folder / name;
        if (fs::exists(candidate, ec))
            return candidate;
    }
    return std::nullopt;
}

std::optional<fs::path> resourcePath(const std::string& name)
{
    std::error_code ec;
    fs::path program = fs::read_symlink("/proc/self/exe", ec);
    std::vector<fs::path> folders = ec ? std::vector<fs::path>{} : resourceFolders(program);
    if (auto found = findResource(folders, name))
        return found;

    // Each missing file is reported once, however often it is asked for.
    static std::mutex lock;
    static std::set<std::string> reported;
    std::lock_guard guard(lock);
    if (reported.insert(name).second) {
        std::string searched;
        for (const auto& folder : folders)
            searched += (searched.empty() ? "" : ", ") + folder.string();
        g_warning("Vimek: the shipped file %s is missing (searched %s)", name.c_str(),
            searched.empty() ? "nowhere: the program's own path is unknown" : searched.c_str());
    }
    return std::nullopt;
}

std::optional<std::string> shippedAdblockRules()
{
    auto path = resourcePath("adblock.json");
    if (!path)
        return std::nullopt;
    auto text = files::read(*path);
    if (!text) {
        g_warning("Vimek: the shipped content-blocking list cannot be read: %s", text.error().message.c_str());
        return std::nullopt;
    }
    return std::move(*text);
}

std::optional<fs::path> shippedRuleStore() { return resourcePath("ContentFilters"); }

std::optional<ShippedRulesDigest> shippedAdblockDigest()
{
    auto rules = resourcePath("adblock.json");
    auto store = shippedRuleStore();
    if (!rules || !store)
        return std::nullopt;
    return readShippedDigest(*rules, *store);
}

std::optional<ShippedRulesDigest> readShippedDigest(const fs::path& rules, const fs::path& store)
{
    const auto digestPath = store / shippedDigestName;
    auto text = files::read(digestPath);
    if (!text)
        return std::nullopt;
    auto digest = parseDigest(*text);
    // The build writes the digest after the list; a list changed since (even to the same
    // length) is named from its text.
    std::error_code sizeError, listTimeError, digestTimeError;
    auto size = fs::file_size(rules, sizeError);
    auto listTime = fs::last_write_time(rules, listTimeError);
    auto digestTime = fs::last_write_time(digestPath, digestTimeError);
    if (!digest || sizeError || listTimeError || digestTimeError || size != digest->size || digestTime < listTime)
        return std::nullopt;
    return digest;
}

} // namespace vimek
