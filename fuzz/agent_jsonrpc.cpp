// The agent server's JSON-RPC decoding, handed the input as the body of an authorized
// request: exactly one reply, whose body is valid JSON.

#include "AgentServerHarness.h"

#include "platform/JsonParse.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto& harness = vimek::fuzz::AgentServerHarness::shared();
    vimek::LoopbackRequest request{"POST /mcp HTTP/1.1",
        {{"host", harness.host()}, {"authorization", "Bearer " + harness.token}},
        std::string(vimek::fuzz::text(data, size))};
    std::string wire = harness.answer(request);
    auto blank = wire.find("\r\n\r\n");
    if (blank == std::string::npos)
        vimek::fuzz::fail("the reply has no head", wire);
    std::string body = wire.substr(blank + 4);
    if (!body.empty() && vimek::json::parse(body).is_discarded())
        vimek::fuzz::fail("the reply's body is not JSON", body);
    return 0;
}
