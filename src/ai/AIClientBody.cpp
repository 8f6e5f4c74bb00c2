// Conversation request bodies in both wire formats, and one-shot answers read back.

#include "ai/AIClient.h"
#include "platform/JsonParse.h"
#include "platform/Uuid.h"

namespace vimek {

using json::Json;
using json::member;

namespace {

// One turn gives exactly one message here, unlike appendOpenAIMessages, which may add several. The
// assistant role is tested first, then tool results, and only a turn with neither is sent as its
// plain text.
Json anthropicMessage(const AITurn& turn)
{
    if (turn.role == "assistant") {
        // Blocks that came with an earlier answer go back unchanged, so kinds that parseCompletion
        // doesn't turn into text or calls are still there on the next request. An empty list
        // counts as none and the blocks are rebuilt below.
        if (turn.raw && !turn.raw->empty())
            return {{"role", "assistant"}, {"content", *turn.raw}};
        Json blocks = Json::array();
        // An empty text block would be refused by the API, so a turn that only calls tools sends
        // just its tool_use blocks.
        if (!turn.text.empty())
            blocks.push_back({{"type", "text"}, {"text", turn.text}});
        for (const auto& call : turn.calls)
            blocks.push_back({{"type", "tool_use"}, {"id", call.id}, {"name", call.name}, {"input", call.args}});
        return {{"role", "assistant"}, {"content", blocks}};
    }
    if (!turn.results.empty()) {
        Json blocks = Json::array();
        // The results of one turn share a single user message, and `tool_use_id` must repeat the
        // id of the call that each one answers.
        for (const auto& result : turn.results) {
            // Json::array forces a list even for one element, so the picture can be pushed behind
            // the text.
            Json inner = Json::array({{{"type", "text"}, {"text", result.content}}});
            if (result.image) {
                inner.push_back({{"type", "image"},
                    {"source", {{"type", "base64"}, {"media_type", "image/jpeg"}, {"data", *result.image}}}});
            }
            blocks.push_back({{"type", "tool_result"}, {"tool_use_id", result.id}, {"content", inner}});
        }
        return {{"role", "user"}, {"content", blocks}};
    }
    return {{"role", "user"}, {"content", turn.text}};
}

// Adds to `messages` in the order the provider must read them. A turn with three results, two of
// them with pictures, adds three tool messages and then two user messages.
void appendOpenAIMessages(const AITurn& turn, Json& messages)
{
    if (turn.role == "assistant") {
        Json message = {{"role", "assistant"}, {"content", turn.text}};
        if (!turn.calls.empty()) {
            Json calls = Json::array();
            for (const auto& call : turn.calls) {
                // This format wants the arguments as a string of JSON, not as a nested object. If
                // dump throws, the assignment never happens and the "{}" set here stays.
                std::string arguments = "{}";
                try {
                    arguments = call.args.dump();
                } catch (const Json::exception&) {
                    // Text that is not UTF-8 cannot be written; the model gets empty arguments.
                }
                calls.push_back({{"id", call.id}, {"type", "function"},
                    {"function", {{"name", call.name}, {"arguments", arguments}}}});
            }
            message["tool_calls"] = calls;
        }
        messages.push_back(message);
        return;
    }
    if (!turn.results.empty()) {
        for (const auto& result : turn.results)
            messages.push_back({{"role", "tool"}, {"tool_call_id", result.id}, {"content", result.content}});
        // Pictures wait for a second pass because the tool messages must directly follow the
        // assistant message with their calls. A user message between them would break that run.
        for (const auto& result : turn.results) {
            if (!result.image)
                continue;
            messages.push_back({{"role", "user"},
                {"content",
                    {{{"type", "text"}, {"text", "Screenshot of the current tab:"}},
                        {{"type", "image_url"}, {"image_url", {{"url", "data:image/jpeg;base64," + *result.image}}}}}}});
        }
        return;
    }
    messages.push_back({{"role", "user"}, {"content", turn.text}});
}

// Gives the fallback when `object` isn't an object, the key is missing or the value isn't a
// string, such as a null content. An empty string that is present is returned as it is.
std::string textOr(const Json& object, const char* key, std::string fallback = {})
{
    if (object.is_object()) {
        auto it = object.find(key);
        if (it != object.end() && it->is_string())
            return it->get<std::string>();
    }
    return fallback;
}

} // namespace

Result<AIRequestBody> AIClient::buildBody(const AIConfig& config, const std::string& system,
    const std::vector<AITurn>& turns, const std::vector<Json>& tools)
{
    // Checked before anything is built, so a missing model ends as a readable message and not as a
    // refused request.
    if (config.model.empty())
        return fail("Choose a model in Settings › AI.");
    AIRequestBody result;
    if (config.isAnthropicFormat()) {
        Json messages = Json::array();
        for (const auto& turn : turns)
            messages.push_back(anthropicMessage(turn));
        // Thinking and tool use need room, so small configured limits are raised.
        int maxTokens = config.maxTokens >= 16001 ? config.maxTokens : 16000;
        // The path starts with a slash because makeRequest cuts the slashes from the end of the
        // base URL before joining the two.
        result.path = "/messages";
        // A configured limit of 4096 goes out as 16000, while 20000 stays 20000. The system text
        // is a field of its own here, not a message.
        result.body = {{"model", config.model}, {"max_tokens", maxTokens}, {"system", system}, {"messages", messages}};
        if (!tools.empty()) {
            Json list = Json::array();
            // Every tool must have `name`, `description` and `schema`: reading a missing key from
            // a const Json is undefined, not null.
            for (const auto& tool : tools)
                list.push_back({{"name", tool["name"]}, {"description", tool["description"]}, {"input_schema", tool["schema"]}});
            result.body["tools"] = list;
        }
        return result;
    }
    // Here the system text is the first message of the list, and no token limit is sent.
    Json messages = Json::array({{{"role", "system"}, {"content", system}}});
    for (const auto& turn : turns)
        appendOpenAIMessages(turn, messages);
    result.path = "/chat/completions";
    result.body = {{"model", config.model}, {"messages", messages}};
    if (!tools.empty()) {
        Json list = Json::array();
        // The same tool definitions serve both formats. Here the schema goes under `parameters`,
        // inside a `function` object.
        for (const auto& tool : tools) {
            list.push_back({{"type", "function"},
                {"function", {{"name", tool["name"]}, {"description", tool["description"]}, {"parameters", tool["schema"]}}}});
        }
        result.body["tools"] = list;
    }
    return result;
}

AIReply AIClient::parseCompletion(const AIConfig& config, const Json& object)
{
    AIReply reply;
    if (config.isAnthropicFormat()) {
        std::vector<Json> content;
        const Json& list = member(object, "content");
        if (list.is_array()) {
            for (const auto& block : list) {
                // Only objects are kept, because this list also becomes `raw`, which
                // anthropicMessage sends back as message content.
                if (block.is_object())
                    content.push_back(block);
            }
        }
        reply.stop = textOr(object, "stop_reason");
        for (const auto& block : content) {
            std::string type = textOr(block, "type");
            if (type == "text") {
                // Several text blocks are joined without a separator, so "Hel" and "lo" give
                // "Hello".
                reply.text += textOr(block, "text");
            } else if (type == "tool_use") {
                AIToolCall call;
                // The id later pairs the result with its call. A random one keeps calls that came
                // without an id apart.
                call.id = textOr(block, "id", Uuid::random().string());
                call.name = textOr(block, "name");
                const Json& input = member(block, "input");
                call.args = input.is_object() ? input : Json::object();
                reply.calls.push_back(std::move(call));
            }
        }
        // Moved only after the loop above has finished reading the blocks.
        reply.raw = std::move(content);
        return reply;
    }
    const Json& choices = member(object, "choices");
    // A reference into the answer: a conditional that mixed choices[0] with a fresh object
    // would copy the whole choice.
    static const Json noChoice = Json::object();
    // Only the first choice is read. With none, the empty object makes the text and the stop
    // reason come out empty.
    const Json& choice = choices.is_array() && !choices.empty() ? choices[0] : noChoice;
    const Json& message = member(choice, "message");
    reply.text = textOr(message, "content");
    reply.stop = textOr(choice, "finish_reason");
    const Json& calls = member(message, "tool_calls");
    if (calls.is_array()) {
        for (const auto& element : calls) {
            if (!element.is_object())
                continue;
            const Json& function = member(element, "function");
            AIToolCall call;
            call.id = textOr(element, "id", Uuid::random().string());
            call.name = textOr(function, "name");
            // The arguments arrive as a string of JSON and are parsed a second time. Anything but
            // an object, such as "[1]", becomes an empty object, so `args` can be read by key.
            auto args = json::parse(textOr(function, "arguments"));
            call.args = args.is_object() ? args : Json::object();
            reply.calls.push_back(std::move(call));
        }
    }
    return reply;
}

} // namespace vimek
