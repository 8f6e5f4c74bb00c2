#pragma once

#include "platform/Date.h"
#include "platform/Uuid.h"

#include <filesystem>
#include <string>
#include <vector>

namespace vimek {

class AgentRun;

// The log of finished agent runs, "agent-runs.json": the newest 50, newest first. It stays
// on this computer.
namespace AgentLog {

struct Entry {
    Uuid id = Uuid::random();
    std::string goal;
    Date date; // when the run started
    std::string outcome; // "done", "failed" or "stopped"
    std::vector<std::string> steps;
    std::string summary;
    std::vector<std::string> pages; // without query or fragment

    friend bool operator==(const Entry&, const Entry&) = default;
};

constexpr std::size_t limit = 50;

Entry entryFor(const AgentRun& run);
// Reads the log. A file that is no list at all, or holds entries that don't decode, is
// moved aside ("agent-runs.damaged.json", numbered when one is there already) so that no
// append writes over it; the entries that could be read are kept in the log.
std::vector<Entry> read(const std::filesystem::path& path);
void append(const std::filesystem::path& path, Entry entry);
void clear(const std::filesystem::path& path);
// An address as the log keeps it: without its query and fragment.
std::string loggedAddress(const std::string& url);

} // namespace AgentLog

} // namespace vimek
