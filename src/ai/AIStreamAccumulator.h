#pragma once

#include "ai/AIStreamDeltaScanner.h"
#include "ai/AITurn.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace vimek {

// Content blocks of one Anthropic stream, by their stream index.
using AIStreamBlocks = std::map<int, json::Json>;

// Appends `piece` to the text member `field` of the block at `index` (making both when
// missing). Used for "text", "thinking" and "signature".
void appendStreamField(const std::string& field, std::string_view piece, AIStreamBlocks& blocks, int index);
// The blocks for `keys`, in that order, skipping keys without a block.
std::vector<json::Json> collectByKeys(const std::vector<int>& keys, const AIStreamBlocks& blocks);

// Reads the server-sent events of one streamed model call, line by line, in either wire
// format, and gathers the reply: text, tool calls, raw blocks and the stop reason.
class AIStreamAccumulator {
public:
    enum class Format { Anthropic, OpenAI };
    explicit AIStreamAccumulator(Format format);

    struct Step {
        bool done = false; // "[DONE]": the reply is complete
        // Answer text carried by this line; it stays valid until the next line is fed.
        std::optional<std::string_view> text;
    };

    // One line of the stream, without its ending. An error event fails the call.
    Result<Step> feedLine(std::string_view line);
    // The reply, with tool-call arguments parsed, once the stream has ended: the answer's
    // text is moved into it rather than copied, so nothing more is fed afterwards.
    AIReply finish();
    // Whether any "data:" line has come, which tells an event stream from another body.
    bool sawEvent() const { return m_sawEvent; }
    // The answer's text so far: every step's text, in order. It only grows at its end.
    const std::string& answerText() const { return m_text; }

private:
    Result<Step> anthropicEvent(const json::Json& event);
    Result<Step> openAIChunk(const json::Json& chunk);
    // The effects of the common events, shared by the scanned and the general reading.
    Step anthropicDelta(int index, const std::string* text, const std::string* thinking, const std::string* signature,
        const std::string* partialJSON);
    Step openAIDelta(const std::string* content, const std::string* finishReason);

    struct PartialCall {
        std::string id;
        std::string name;
        std::string arguments;
    };

    Format m_format;
    std::string m_text;
    std::string m_stop;
    std::map<int, PartialCall> m_calls;
    AIStreamBlocks m_blocks;
    AIStreamDeltaScanner m_scanner;
    std::string m_stepText; // the text of a step read the general way
    bool m_sawEvent = false;
};

} // namespace vimek
