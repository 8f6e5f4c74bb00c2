#include "agent/server/LoopbackResponse.h"

namespace vimek {

std::string LoopbackResponse::serialize() const
{
    std::string bodyText;
    if (body) {
        try {
            bodyText = body->dump(-1, ' ', false, json::Json::error_handler_t::replace);
        } catch (const json::Json::exception&) {
            bodyText.clear();
        }
    }
    std::string head = "HTTP/1.1 " + status + "\r\n";
    head += "Content-Type: application/json\r\n";
    head += "Content-Length: " + std::to_string(bodyText.size()) + "\r\n";
    head += "Connection: close\r\n";
    for (const auto& [name, value] : headers)
        head += name + ": " + value + "\r\n";
    head += "\r\n";
    return head + bodyText;
}

} // namespace vimek
