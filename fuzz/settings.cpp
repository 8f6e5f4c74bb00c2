// settings.json as found at start: loaded, changed and written back. A bad file is moved
// aside beside it; nothing else is written anywhere.

#include "FuzzSupport.h"

#include "platform/ManualTimeSource.h"
#include "platform/Settings.h"

#include <fstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    vimek::fuzz::ScratchFolder folder;
    auto file = folder.path() / "settings.json";
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    vimek::ManualTimeSource time;
    {
        vimek::Settings settings(file, time);
        settings.set("fuzzed", 1);
        settings.flush();
    }
    folder.requireOnly({"settings.json", "settings.damaged.json"});
    vimek::Settings reopened(file, time);
    if (reopened.loadError())
        vimek::fuzz::fail("the settings written back do not read", reopened.loadError()->message);
    return 0;
}
