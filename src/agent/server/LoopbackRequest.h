#pragma once

#include <map>
#include <set>
#include <string>

namespace vimek {

// One request as the agent server reads it: the request line, the headers by lower-cased
// name (a repeated name keeps its later value and is listed in `repeated`; values
// trimmed), and the body of exactly the declared length.
struct LoopbackRequest {
    std::string requestLine;
    std::map<std::string, std::string> headers;
    std::string body;
    std::set<std::string> repeated;

    const std::string* header(const std::string& lowerCaseName) const
    {
        auto it = headers.find(lowerCaseName);
        return it == headers.end() ? nullptr : &it->second;
    }
};

} // namespace vimek
