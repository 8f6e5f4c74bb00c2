#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace vimek {

// One message of the "vimek" handler, checked. Everything a page posts is untrusted: a
// message that is not an object with a text `t` of a known kind is none, and `h` is only
// taken when it is text.
struct LinkMessage {
    // MainFrameClick: the user clicked a link that opens in the main frame; LinkFollowed:
    // the page let that click follow the link, with no modifier. ReaderClosed: the reading
    // view closed itself (its button or Escape).
    enum class Kind { Hover, ContextLink, MainFrameClick, LinkFollowed, Compat, ReaderClosed };
    Kind kind = Kind::Hover;
    std::optional<std::string> h;

    static std::optional<LinkMessage> parse(const nlohmann::json& body);
};

// `text` when it is an absolute address of sensible length; none for empty text, an
// overlong text, or text that does not parse as an address.
std::optional<std::string> linkAddress(const std::optional<std::string>& text);

} // namespace vimek
