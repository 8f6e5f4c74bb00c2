#pragma once

#include "platform/JsonCodec.h"
#include "platform/Uuid.h"

#include <cstdint>
#include <optional>
#include <string>

namespace vimek {

// Reads a tool call's arguments the one way every tool does: a value of the wrong type
// counts as absent and the default applies. Numbers from agents are clamped into the range
// the tool can use, so none can overflow a conversion or make a wait endless.
class ToolArguments {
public:
    explicit ToolArguments(const json::Json& arguments);

    const json::Json& raw() const { return m_arguments; }

    std::string text(const std::string& key, const std::string& fallback = {}) const;
    bool boolean(const std::string& key) const;
    // A whole number (3 and 3.0 alike; 2.5 is not one), clamped to [low, high].
    std::int64_t wholeNumber(const std::string& key, std::int64_t fallback, std::int64_t low, std::int64_t high) const;
    // Any number, clamped to [low, high].
    double realNumber(const std::string& key, double fallback, double low, double high) const;
    // `tab_id` as a UUID in either letter case.
    std::optional<Uuid> tabID() const;

private:
    const json::Json* find(const std::string& key) const;
    json::Json m_arguments;
};

} // namespace vimek
