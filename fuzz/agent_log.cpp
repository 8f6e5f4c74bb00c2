// The log of agent runs, agent-runs.json, as the panel reads it and a finished run appends
// to it: the appended run comes first, every entry that read before is kept behind it (up
// to the log's length), and a file that cannot be read whole is moved aside, never lost.

#include "FuzzSupport.h"

#include "agent/AgentLog.h"

#include <fstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    vimek::fuzz::ScratchFolder folder;
    auto file = folder.path() / "agent-runs.json";
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    auto before = vimek::AgentLog::read(file);
    vimek::AgentLog::Entry run;
    run.goal = "fuzzed";
    run.outcome = "done";
    vimek::AgentLog::append(file, run);
    folder.requireOnly({"agent-runs.json", "agent-runs.damaged.json"});
    auto after = vimek::AgentLog::read(file);
    if (after.empty() || !(after.front() == run))
        vimek::fuzz::fail("the appended run is not the newest in the log");
    std::size_t kept = std::min(before.size(), vimek::AgentLog::limit - 1);
    if (after.size() != kept + 1 || !std::equal(before.begin(), before.begin() + static_cast<std::ptrdiff_t>(kept), after.begin() + 1))
        vimek::fuzz::fail("runs that read before the append were lost");
    return 0;
}
