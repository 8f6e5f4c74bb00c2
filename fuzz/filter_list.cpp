// The filter-list converter: the rules it gives are valid JSON the engine can read back.

#include "FuzzSupport.h"

#include "app/FilterListConverter.h"
#include "platform/JsonParse.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    vimek::FilterListConverter converter;
    converter.addList(vimek::fuzz::text(data, size));
    auto rules = converter.rules();
    std::string written = rules.dump(-1, ' ', false, vimek::json::Json::error_handler_t::strict);
    auto back = vimek::json::parse(written);
    // Rules repeated in the list appear once.
    if (back.is_discarded() || back != rules || back.size() > converter.blockCount() + converter.exceptionCount())
        vimek::fuzz::fail("the rules do not read back", written);
    for (const auto& rule : back) {
        const auto& filter = rule["trigger"]["url-filter"];
        if (!filter.is_string() || filter.get_ref<const std::string&>().empty())
            vimek::fuzz::fail("a rule without a URL filter", rule.dump());
    }
    return 0;
}
