#pragma once

#include "platform/JsonCodec.h"

#include <string>
#include <string_view>

namespace vimek {

// One site's own look: a dark page, another font, another text size, banners hidden, the
// user's CSS, and the user's script for the site.
struct Boost {
    bool on = true;
    bool dark = false;
    // "serif", "mono", "rounded", or empty for the site's own fonts.
    std::string font;
    // Text size in percent; 100 is the site's own.
    int size = 100;
    bool quiet = false;
    std::string css;
    std::string js;

    // True when the boost changes nothing; `on` is not looked at.
    bool isDefault() const;
    // The one CSS text of the boost, whether it is on or not.
    std::string styleText() const;

    friend bool operator==(const Boost&, const Boost&) = default;
};

void toJson(json::Json& j, const Boost& boost);
void fromJson(const json::Json& j, Boost& boost);

// The key of a site's boost: the host in lower case without one leading "www.".
std::string boostHostKey(std::string_view host);

// The page script that puts `css` into the page's style element "__vimek_boost" (the last
// child of the head, or of the root without a head), or removes the element for an empty
// text. The CSS travels as the first element of a JSON array literal, never as raw text.
std::string boostStyleScript(const std::string& css);

// The user's script, run so that its exceptions go to the page's console only.
std::string wrappedBoostScript(const std::string& js);

} // namespace vimek
