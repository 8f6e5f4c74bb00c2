// An extension's storage.local file as found in the profile: what it holds reads as one
// object, a value set on it is stored beside the keys it had, a file that can't be read is
// kept byte for byte beside it, and nothing else is written there.

#include "FuzzSupport.h"

#include "downloads/extensions/ExtensionStorage.h"

#include <filesystem>
#include <fstream>
#include <iterator>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    vimek::fuzz::ScratchFolder folder;
    auto file = folder.path() / "storage.json";
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    vimek::ExtensionStorage storage(file);
    auto before = storage.get(nullptr);
    if (!before.is_object())
        vimek::fuzz::fail("the stored values are not one object");
    auto stored = storage.set({{"fuzzed", 1}});
    folder.requireOnly({"storage.json", "storage.damaged.json"});
    auto damaged = folder.path() / "storage.damaged.json";
    if (std::filesystem::exists(damaged)) {
        std::ifstream in(damaged, std::ios::binary);
        std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (kept != std::string_view(reinterpret_cast<const char*>(data), size))
            vimek::fuzz::fail("the file set aside is not the file as it was");
        if (!before.empty())
            vimek::fuzz::fail("a file that was read was set aside");
    }
    if (!stored)
        return 0;
    auto after = vimek::ExtensionStorage(file).get(nullptr);
    if (after.value("fuzzed", 0) != 1)
        vimek::fuzz::fail("the value set was not stored");
    after.erase("fuzzed");
    before.erase("fuzzed");
    // As JSON writes them: a number too large for a double was read as infinity and is
    // written as null, as JavaScript's JSON.stringify does.
    if (after != nlohmann::json::parse(before.dump()))
        vimek::fuzz::fail("keys stored before were changed by setting another");
    return 0;
}
