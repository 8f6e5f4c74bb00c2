#pragma once

#include "platform/Uuid.h"

#include <optional>
#include <string>
#include <vector>

namespace vimek {

// A page given to the model in a conversation; citation n points at the n-th one.
struct AISource {
    Uuid tabID;
    std::string title;
    std::string url;

    friend bool operator==(const AISource&, const AISource&) = default;
};

// One entry of the assistant conversation as the panel shows it.
struct AIItem {
    enum class Kind { User, Assistant, Step, Error, Note, Run };

    Uuid id = Uuid::random();
    Kind kind = Kind::Note;
    std::string text; // grows while an answer streams
    std::vector<std::string> followups; // answers only
    std::vector<AISource> sources; // the pages listed under an answer
    std::optional<std::string> quote; // the passage a question was asked about
    bool streaming = false;

    static AIItem make(Kind kind, std::string text)
    {
        AIItem item;
        item.kind = kind;
        item.text = std::move(text);
        return item;
    }
};

} // namespace vimek
