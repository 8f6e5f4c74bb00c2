// A provider's one-shot answer in the format the first byte picks: read as the client
// reads it, then sent back with the conversation as valid JSON.

#include "FuzzSupport.h"

#include "ai/AIClient.h"
#include "platform/JsonParse.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    vimek::AIConfig config;
    config.format = data[0] & 1 ? "anthropic" : "openai";
    config.model = "m";
    auto parsed = vimek::json::parse(vimek::fuzz::text(data + 1, size - 1));
    if (parsed.is_discarded())
        return 0;
    vimek::AIReply reply = vimek::AIClient::parseCompletion(config, parsed.is_object() ? parsed : vimek::json::Json::object());
    vimek::AITurn turn;
    turn.role = "assistant";
    turn.text = reply.text;
    turn.calls = reply.calls;
    turn.raw = reply.raw;
    auto body = vimek::AIClient::buildBody(config, "", {turn}, {});
    if (!body)
        return 0;
    std::string sent = body->body.dump(-1, ' ', false, vimek::json::Json::error_handler_t::replace);
    if (vimek::json::parse(sent).is_discarded())
        vimek::fuzz::fail("the next request is not JSON", sent);
    return 0;
}
