// A provider's one-shot answer in the format the first byte picks: read as the client
// reads it, then sent back with the conversation as valid JSON.

#include "AIReplyCheck.h"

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
    vimek::fuzz::requireReplySendsBack(config, reply);
    return 0;
}
