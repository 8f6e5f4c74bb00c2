#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vimek {

// The extension id in what the user typed: the first 32 letters in a row from "a" to "p"
// (a store page address or the bare id). Capitals do not count.
std::optional<std::string> storeIdIn(std::string_view text);

// The store's download address for `id` at `origin` ("https://host", or a loopback
// address in tests).
std::string storeDownloadURL(const std::string& origin, const std::string& id);

} // namespace vimek
