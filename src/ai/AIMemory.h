#pragma once

#include "platform/Date.h"
#include "platform/Error.h"
#include "platform/JsonCodec.h"
#include "platform/Uuid.h"

#include <sigc++/signal.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vimek {

class Settings;
class TimeSource;

// Facts about the user that the user asked the assistant to remember, kept in
// "ai-memory.json" in the profile folder and added to system prompts while the setting
// "aiMemory" is on. One store for the whole application.
class AIMemory {
public:
    struct Fact {
        Uuid id;
        std::string text; // trimmed, at most maxLength characters
        Date date;

        friend bool operator==(const Fact&, const Fact&) = default;
    };

    static constexpr std::size_t maxLength = 300;
    static constexpr const char* fileName = "ai-memory.json";

    // Loads `file`. A file that cannot be read as a list of facts is moved aside as
    // "ai-memory.damaged.json" first, so that the next save cannot overwrite what the user
    // had; the memory then starts empty and loadError() says why.
    AIMemory(std::filesystem::path file, Settings& settings, TimeSource& time);

    // The store of the running program (profile folder, shared settings, main-loop clock).
    static AIMemory& shared();

    const std::vector<Fact>& facts() const { return m_facts; }
    // The settings page edits the list directly ("Forget this", "Forget All") and then
    // calls saveMemory().
    std::vector<Fact>& mutableFacts() { return m_facts; }
    sigc::signal<void()>& changed() { return m_changed; }

    // Adds a fact, kept to its first 300 characters: false when the trimmed text is empty or
    // those characters are already remembered (ignoring letter case). An error when the file could not be written; the fact is then not kept,
    // so the user is never told "Remembered." for something that is gone after a restart.
    Result<bool> addFact(const std::string& text);
    Result<void> saveMemory();
    // The note for system prompts; empty when memory is off or holds nothing.
    std::string promptNote() const;

    const std::optional<Error>& loadError() const { return m_loadError; }

private:
    void load();

    std::filesystem::path m_file;
    Settings& m_settings;
    TimeSource& m_time;
    std::vector<Fact> m_facts;
    sigc::signal<void()> m_changed;
    std::optional<Error> m_loadError;
};

void toJson(json::Json& j, const AIMemory::Fact& fact);
void fromJson(const json::Json& j, AIMemory::Fact& fact);

} // namespace vimek
