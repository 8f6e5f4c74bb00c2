#pragma once

#include "platform/JsonCodec.h"
#include "platform/Uuid.h"

#include <optional>
#include <string>
#include <vector>

namespace vimek {

enum class AgentPhase { Running, Paused, Waiting, Done, Failed, Stopped };
enum class AgentStepState { Active, Done, Blocked, Failed };

// The phase as the run log writes it.
std::string agentPhaseName(AgentPhase phase);
inline bool isActivePhase(AgentPhase phase)
{
    return phase == AgentPhase::Running || phase == AgentPhase::Paused || phase == AgentPhase::Waiting;
}

struct AgentStep {
    Uuid id = Uuid::random();
    std::string icon; // a symbol name
    std::string title;
    std::string why;
    AgentStepState state = AgentStepState::Active;
};

// An action waiting for the user's OK. An empty grant key offers no "Allow on This Site".
struct AgentApproval {
    Uuid id = Uuid::random();
    std::string title;
    std::string site;
    std::string detail;
    std::vector<std::vector<std::string>> fields; // (label, value that would be sent)
    std::string grantKey;
};

struct AgentVisit {
    std::string title;
    std::string url;
    friend bool operator==(const AgentVisit&, const AgentVisit&) = default;
};

// What the page says about the element an action would hit.
// The element about to be acted on, in view coordinates.
struct AgentRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    friend bool operator==(const AgentRect&, const AgentRect&) = default;
};

struct AgentTarget {
    std::string type;
    std::string label;
    bool secret = false;
    bool sensitive = false;
    bool foreign = false;
    bool submit = false;
    bool inForm = false;
    bool editable = false;
    std::string linkHost;
    // Where the element is once scrolled into view, in CSS pixels of the viewport; only
    // when the facts were asked to mark it and the page could measure it.
    std::optional<AgentRect> box;

    // From the facts script's answer; none unless it is an object.
    static std::optional<AgentTarget> fromJson(const std::optional<json::Json>& value);
};

// One tool call's answer for the model: a text, and for a screenshot a JPEG (base64).
struct ToolOutcome {
    std::string content;
    std::optional<std::string> image;

    static ToolOutcome text(std::string content) { return {std::move(content), std::nullopt}; }
};

using FieldRows = std::vector<std::vector<std::string>>;

} // namespace vimek
