#pragma once

#include "ai/AICall.h"

#include <cstddef>
#include <functional>
#include <string>

namespace vimek {

class AIClient;
class AIKeyStore;
class AIMemory;
class AISession;
class Settings;
class Tab;

// The in-app agent as the assistant starts it. The agent module fills this port.
class AgentStarter {
public:
    virtual ~AgentStarter() = default;
    // Whether the run this session started last is running, paused or waiting.
    virtual bool isActive(const AISession& session) const = 0;
    virtual void start(AISession& session, const std::string& goal) = 0;
};

// What the assistant sessions need from the rest of the program; tests fill it with fakes.
struct AssistantServices {
    Settings* settings = nullptr;
    AIKeyStore* keys = nullptr;
    AIMemory* memory = nullptr;
    AIClient* client = nullptr;
    // The text of a tab for the model, at most `maxChars` characters, empty when nothing
    // could be read. Destroying the handle stops the read; `done` then never runs.
    std::function<AICall(Tab& tab, std::size_t maxChars, std::function<void(std::string)> done)> pageText;
    // Null: agent runs cannot be started, and the panel does not offer them.
    AgentStarter* agent = nullptr;
};

} // namespace vimek
