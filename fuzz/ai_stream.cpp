// A provider's event stream, line by line, in the format the first byte picks. The reply
// it gathers must go back to the provider in the next request as valid JSON.

#include "FuzzSupport.h"

#include "ai/AIClient.h"
#include "ai/AIStreamAccumulator.h"
#include "platform/JsonParse.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    bool anthropic = data[0] & 1;
    vimek::AIStreamAccumulator accumulator(anthropic ? vimek::AIStreamAccumulator::Format::Anthropic
                                                     : vimek::AIStreamAccumulator::Format::OpenAI);
    std::string_view rest = vimek::fuzz::text(data + 1, size - 1);
    while (!rest.empty()) {
        auto end = rest.find('\n');
        auto line = rest.substr(0, end);
        auto step = accumulator.feedLine(line);
        if (!step || step->done)
            break;
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    vimek::AIReply reply = accumulator.finish();
    vimek::AIConfig config;
    config.format = anthropic ? "anthropic" : "openai";
    config.model = "m";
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
