#pragma once

#include "platform/JsonCodec.h"
#include "platform/Uuid.h"

#include <string>
#include <string_view>

namespace vimek {

// One routing rule: links whose address matches `pattern` open in the space `space`.
struct RouteRule {
    Uuid id;
    // As the user typed it; matching normalises it.
    std::string pattern;
    Uuid space;
    bool on = true;

    friend bool operator==(const RouteRule&, const RouteRule&) = default;
};

void toJson(json::Json& j, const RouteRule& rule);
void fromJson(const json::Json& j, RouteRule& rule);

// Whether `pattern` matches `url`: a host ("example.com", "*.example.com") matches the host
// and its subdomains; anything with a path or a wildcard is a shell pattern (fnmatch without
// flags) over the host, followed by the path when the pattern holds a "/".
bool routePatternMatches(std::string_view pattern, const std::string& url);

// The pattern a host gives: lower case, one leading "www." removed.
std::string routePatternForHost(std::string_view host);

} // namespace vimek
