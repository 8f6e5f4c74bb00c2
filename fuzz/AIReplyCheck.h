#pragma once

// What both AI reply harnesses check once a reply is read: the next request, holding the
// reply as the assistant's turn, is still valid JSON.

#include "FuzzSupport.h"

#include "ai/AIClient.h"
#include "platform/JsonParse.h"

namespace vimek::fuzz {

inline void requireReplySendsBack(const AIConfig& config, const AIReply& reply)
{
    AITurn turn;
    turn.role = "assistant";
    turn.text = reply.text;
    turn.calls = reply.calls;
    turn.raw = reply.raw;
    auto body = AIClient::buildBody(config, "", {turn}, {});
    if (!body)
        return;
    std::string sent = body->body.dump(-1, ' ', false, json::Json::error_handler_t::replace);
    if (json::parse(sent).is_discarded())
        fail("the next request is not JSON", sent);
}

} // namespace vimek::fuzz
