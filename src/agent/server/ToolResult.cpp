#include "agent/server/ToolResult.h"

namespace vimek {

json::Json toolResult(const std::string& text, bool isError)
{
    json::Json item = {{"type", "text"}, {"text", text}};
    return {{"content", json::Json::array({item})}, {"isError", isError}};
}

json::Json toolJSON(const json::Json& value)
{
    std::string text;
    try {
        // The codec's objects keep their keys sorted, so dump() writes them in order.
        text = value.dump(2, ' ', false, json::Json::error_handler_t::replace);
    } catch (const json::Json::exception&) {
        text.clear();
    }
    return toolResult(text, false);
}

} // namespace vimek
