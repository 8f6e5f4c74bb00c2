#pragma once

#include "platform/JsonCodec.h"

#include <map>
#include <optional>
#include <string>

namespace vimek {

// One reply of the agent server: a status text such as "200 OK", an optional JSON body and
// extra headers. Every reply is JSON typed and closes the connection.
struct LoopbackResponse {
    std::string status;
    std::optional<json::Json> body;
    std::map<std::string, std::string> headers;
    // The request's id as its text came, written in place of the body's "id": a number
    // such as 123456789012345678901234567890 has no exact value in the codec.
    std::optional<std::string> rawId;

    // The bytes on the wire: status line, Content-Type, Content-Length, Connection: close,
    // the extra headers, a blank line and the compact JSON body (empty when there is none
    // or it can't be written).
    std::string serialize() const;
};

} // namespace vimek
