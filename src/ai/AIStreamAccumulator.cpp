#include "ai/AIStreamAccumulator.h"

#include "platform/JsonParse.h"
#include "platform/Uuid.h"

namespace vimek {

using json::Json;
using json::member;

namespace {

const std::string* text(const Json& object, const char* key)
{
    const Json& value = member(object, key);
    return value.is_string() ? value.get_ptr<const std::string*>() : nullptr;
}

int indexOf(const Json& object)
{
    const Json& value = member(object, "index");
    return value.is_number_integer() ? value.get<int>() : 0;
}

// The provider's own words for an error event, whichever shape it takes.
std::string errorMessage(const Json& error)
{
    if (error.is_string() && !error.get<std::string>().empty())
        return error.get<std::string>();
    if (const auto* message = text(error, "message"); message && !message->empty())
        return *message;
    return "The provider reported an error.";
}

} // namespace

void appendStreamField(const std::string& field, std::string_view piece, AIStreamBlocks& blocks, int index)
{
    Json& block = blocks[index];
    if (!block.is_object())
        block = Json::object();
    // Appended in place: a long answer arrives in thousands of pieces, and copying the
    // text gathered so far for each of them would cost time growing with its square.
    Json& value = block[field];
    if (!value.is_string())
        value = std::string();
    value.get_ref<std::string&>().append(piece);
}

std::vector<Json> collectByKeys(const std::vector<int>& keys, const AIStreamBlocks& blocks)
{
    std::vector<Json> result;
    for (int key : keys) {
        auto it = blocks.find(key);
        if (it != blocks.end())
            result.push_back(it->second);
    }
    return result;
}

AIStreamAccumulator::AIStreamAccumulator(Format format)
    : m_format(format)
{
}

Result<AIStreamAccumulator::Step> AIStreamAccumulator::feedLine(std::string_view line)
{
    if (!line.starts_with("data:"))
        return Step{};
    m_sawEvent = true;
    std::string_view payload = line.substr(5);
    auto start = payload.find_first_not_of(" \t");
    if (start == std::string_view::npos)
        return Step{};
    payload = payload.substr(start, payload.find_last_not_of(" \t") - start + 1);
    if (payload == "[DONE]")
        return Step{true, std::nullopt};
    // Nearly every event is a piece of text in one of a few plain shapes; those are read
    // without building a document, and everything else goes through the general parser.
    auto piece = [](const AIStreamDeltaScanner::Piece& p) { return p.present ? &p.value : nullptr; };
    if (m_format == Format::Anthropic && m_scanner.scanAnthropic(payload)) {
        return anthropicDelta(m_scanner.index, piece(m_scanner.text), piece(m_scanner.thinking),
            piece(m_scanner.signature), piece(m_scanner.partialJSON));
    }
    if (m_format == Format::OpenAI && m_scanner.scanOpenAI(payload))
        return openAIDelta(piece(m_scanner.text), piece(m_scanner.stop));
    auto event = json::parse(payload);
    if (!event.is_object())
        return Step{};
    auto step = m_format == Format::Anthropic ? anthropicEvent(event) : openAIChunk(event);
    // The step's text points into the document, which goes away on return.
    if (step && step->text) {
        m_stepText.assign(*step->text);
        step->text = m_stepText;
    }
    return step;
}

Result<AIStreamAccumulator::Step> AIStreamAccumulator::anthropicEvent(const Json& event)
{
    const std::string* type = text(event, "type");
    if (!type)
        return Step{};
    int index = indexOf(event);
    if (*type == "content_block_start") {
        // The block is kept to be sent back with the conversation, so it is copied; the
        // parser has already refused one nested deeper than any real reply.
        const Json& given = member(event, "content_block");
        Json block = given.is_object() ? given : Json::object();
        if (const auto* blockType = text(block, "type"); blockType && *blockType == "tool_use") {
            const auto* id = text(block, "id");
            const auto* name = text(block, "name");
            m_calls[index] = PartialCall{id ? *id : Uuid::random().string(), name ? *name : "", ""};
            block["input"] = Json::object();
        }
        m_blocks[index] = std::move(block);
        return Step{};
    }
    if (*type == "content_block_delta") {
        const Json& delta = member(event, "delta");
        return anthropicDelta(
            index, text(delta, "text"), text(delta, "thinking"), text(delta, "signature"), text(delta, "partial_json"));
    }
    if (*type == "message_delta") {
        if (const auto* stop = text(member(event, "delta"), "stop_reason"))
            m_stop = *stop;
        return Step{};
    }
    if (*type == "error")
        return fail(errorMessage(member(event, "error")));
    return Step{};
}

Result<AIStreamAccumulator::Step> AIStreamAccumulator::openAIChunk(const Json& chunk)
{
    // OpenAI-compatible servers report failures inside a stream as a chunk with a
    // top-level "error" and no choices; ignoring it would pass a failure off as an answer.
    if (auto it = chunk.find("error"); it != chunk.end() && !it->is_null())
        return fail(errorMessage(*it));
    const Json& choices = member(chunk, "choices");
    // Both branches are references into lasting documents: a conditional that mixed
    // choices[0] with a fresh object would copy the choice, and the step's text would
    // point into that copy once it is gone.
    static const Json noChoice = Json::object();
    const Json& choice = choices.is_array() && !choices.empty() ? choices[0] : noChoice;
    const Json& delta = member(choice, "delta");
    Step step = openAIDelta(text(delta, "content"), text(choice, "finish_reason"));
    const Json& calls = member(delta, "tool_calls");
    if (calls.is_array()) {
        for (const auto& element : calls) {
            int index = indexOf(element);
            const Json& function = member(element, "function");
            PartialCall& call = m_calls[index];
            if (const auto* id = text(element, "id"))
                call.id = *id;
            if (const auto* name = text(function, "name"))
                call.name += *name;
            if (const auto* arguments = text(function, "arguments"))
                call.arguments += *arguments;
        }
    }
    return step;
}

AIStreamAccumulator::Step AIStreamAccumulator::anthropicDelta(int index, const std::string* text,
    const std::string* thinking, const std::string* signature, const std::string* partialJSON)
{
    Step step;
    if (text) {
        m_text += *text;
        appendStreamField("text", *text, m_blocks, index);
        step.text = *text;
    }
    if (thinking)
        appendStreamField("thinking", *thinking, m_blocks, index);
    if (signature)
        appendStreamField("signature", *signature, m_blocks, index);
    if (partialJSON) {
        if (auto it = m_calls.find(index); it != m_calls.end())
            it->second.arguments += *partialJSON;
    }
    return step;
}

AIStreamAccumulator::Step AIStreamAccumulator::openAIDelta(const std::string* content, const std::string* finishReason)
{
    if (finishReason)
        m_stop = *finishReason;
    Step step;
    if (content && !content->empty()) {
        m_text += *content;
        step.text = *content;
    }
    return step;
}

AIReply AIStreamAccumulator::finish()
{
    AIReply reply;
    reply.text = std::move(m_text);
    reply.stop = std::move(m_stop);
    for (auto& [index, partial] : m_calls) {
        auto parsed = json::parse(partial.arguments.empty() ? std::string_view("{}") : std::string_view(partial.arguments));
        AIToolCall call;
        call.id = partial.id.empty() ? Uuid::random().string() : partial.id;
        call.name = partial.name;
        call.args = parsed.is_object() ? parsed : Json::object();
        if (auto block = m_blocks.find(index); block != m_blocks.end()) {
            block->second["input"] = call.args;
            block->second["id"] = call.id;
        }
        reply.calls.push_back(std::move(call));
    }
    if (m_format == Format::Anthropic) {
        std::vector<int> keys;
        for (const auto& entry : m_blocks)
            keys.push_back(entry.first);
        reply.raw = collectByKeys(keys, m_blocks);
    }
    return reply;
}

} // namespace vimek
