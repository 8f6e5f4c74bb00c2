#include "ai/AIStreamDeltaScanner.h"

#include "platform/JsonScanner.h"

#include <charconv>

namespace vimek {

namespace {

// The members of one object, each handed to `member` with the scanner placed on its
// value; `member` reads or skips the value and gives false to decline the whole event.
template <typename Member>
bool forEachMember(JsonScanner& scanner, std::string& key, Member&& member)
{
    if (!scanner.take('{'))
        return false;
    if (scanner.take('}'))
        return true;
    do {
        if (!scanner.string(key) || !scanner.take(':') || !member(key))
            return false;
    } while (scanner.take(','));
    return scanner.take('}');
}

// A string member kept for the caller. A name given twice is declined: the general parser
// keeps the last, and the plain reading should not have to know that.
bool readString(JsonScanner& scanner, AIStreamDeltaScanner::Piece& piece)
{
    if (piece.present || !scanner.peek('"'))
        return false;
    piece.present = true;
    return scanner.string(piece.value);
}

} // namespace

void AIStreamDeltaScanner::reset()
{
    for (Piece* piece : {&text, &thinking, &signature, &partialJSON, &stop}) {
        piece->present = false;
        piece->value.clear();
    }
    index = 0;
}

bool AIStreamDeltaScanner::scanOpenAI(std::string_view payload)
{
    reset();
    JsonScanner scanner(payload);
    bool seenChoices = false;
    bool seenDelta = false;
    // One buffer serves the names at every level: each handler is done with its name
    // before it descends into a nested object.
    std::string& key = m_key;

    auto delta = [&](const std::string& name) {
        if (name == "content") {
            // Anything but text carries no answer; null is common for role-only chunks.
            if (!scanner.peek('"'))
                return !text.present && scanner.skipValue();
            return readString(scanner, text);
        }
        // Tool-call fragments are rare enough to go the general way.
        if (name == "tool_calls" && scanner.peek('['))
            return false;
        return scanner.skipValue();
    };
    auto choice = [&](const std::string& name) {
        if (name == "delta") {
            if (seenDelta)
                return false;
            seenDelta = true;
            return forEachMember(scanner, key, delta);
        }
        if (name == "finish_reason") {
            if (!scanner.peek('"'))
                return !stop.present && scanner.skipValue();
            return readString(scanner, stop);
        }
        return scanner.skipValue();
    };
    auto chunk = [&](const std::string& name) {
        // An error, even a null one, is left to the general reading with its messages.
        if (name == "error")
            return false;
        if (name != "choices")
            return scanner.skipValue();
        if (seenChoices || !scanner.take('['))
            return false;
        seenChoices = true;
        if (scanner.take(']'))
            return true;
        if (!scanner.peek('{') || !forEachMember(scanner, key, choice))
            return false;
        // Only the first choice is read; the others must still be sound JSON.
        while (scanner.take(',')) {
            if (!scanner.skipValue())
                return false;
        }
        return scanner.take(']');
    };
    return forEachMember(scanner, key, chunk) && scanner.atEnd();
}

bool AIStreamDeltaScanner::scanAnthropic(std::string_view payload)
{
    reset();
    JsonScanner scanner(payload);
    bool seenType = false;
    bool seenIndex = false;
    bool seenDelta = false;
    std::string& key = m_key;

    auto delta = [&](const std::string& name) {
        if (name == "text")
            return readString(scanner, text);
        if (name == "thinking")
            return readString(scanner, thinking);
        if (name == "signature")
            return readString(scanner, signature);
        if (name == "partial_json")
            return readString(scanner, partialJSON);
        return scanner.skipValue();
    };
    auto event = [&](const std::string& name) {
        if (name == "type") {
            if (seenType || !scanner.peek('"'))
                return false;
            seenType = true;
            return scanner.string(m_type) && m_type == "content_block_delta";
        }
        if (name == "index") {
            if (seenIndex)
                return false;
            seenIndex = true;
            std::string_view number;
            bool integral = false;
            if (!scanner.number(number, integral) || !integral)
                return false;
            auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), index);
            return error == std::errc() && end == number.data() + number.size();
        }
        if (name == "delta") {
            if (seenDelta || !scanner.peek('{'))
                return false;
            seenDelta = true;
            return forEachMember(scanner, key, delta);
        }
        return scanner.skipValue();
    };
    return forEachMember(scanner, key, event) && scanner.atEnd() && seenType && seenDelta;
}

} // namespace vimek
