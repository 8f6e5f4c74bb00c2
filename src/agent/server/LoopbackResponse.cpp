#include "agent/server/LoopbackResponse.h"

#include "platform/Uuid.h"

namespace vimek {

std::string LoopbackResponse::serialize() const
{
    std::string bodyText;
    if (body) {
        // A raw id goes in through a placeholder no other text of the body can hold: the
        // key of a member written first ("!" sorts before every letter), which is then
        // replaced with the key "id" and the id's own text.
        json::Json written = *body;
        const std::string marker = "!vimek-raw-id-" + Uuid::random().string();
        bool raw = rawId && written.is_object() && written.contains("id");
        if (raw) {
            written.erase("id");
            written[marker] = 0;
        }
        try {
            bodyText = written.dump(-1, ' ', false, json::Json::error_handler_t::replace);
        } catch (const json::Json::exception&) {
            bodyText.clear();
        }
        const std::string placeholder = "{\"" + marker + "\":0";
        if (raw && bodyText.starts_with(placeholder))
            bodyText.replace(0, placeholder.size(), "{\"id\":" + *rawId);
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
