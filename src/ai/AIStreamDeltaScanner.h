#pragma once

#include <string>
#include <string_view>

namespace vimek {

// Reads the events that make up nearly all of a streamed reply (a piece of answer text,
// thinking, signature or tool input) straight from the event's text, without building a
// document: a long answer is tens of thousands of such events. Any other event, and any
// event written in an unusual way, is declined, and the caller reads it the general way;
// what the scanner does read, it reads exactly as the general parser would.
class AIStreamDeltaScanner {
public:
    struct Piece {
        bool present = false;
        std::string value;
    };

    // OpenAI-compatible chunk: "content" of the first choice's "delta" in `text`, and its
    // "finish_reason" in `stop`. Declines errors and tool calls.
    bool scanOpenAI(std::string_view payload);
    // Anthropic "content_block_delta": its "index", and the delta's "text", "thinking",
    // "signature" and "partial_json". Declines every other event type.
    bool scanAnthropic(std::string_view payload);

    // What the last successful scan found; the strings keep their storage from one event
    // to the next.
    Piece text;
    Piece thinking;
    Piece signature;
    Piece partialJSON;
    Piece stop;
    int index = 0;

private:
    void reset();

    std::string m_key;
    std::string m_type;
};

} // namespace vimek
