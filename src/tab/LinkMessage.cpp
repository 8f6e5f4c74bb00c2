/*
 * Turns JSON posted by a page into a typed message, and separately checks link text, both under
 * one length limit. parse doesn't test whether `h` is an address; linkAddress does that.
 */
#include "tab/LinkMessage.h"

#include <glib.h>

#include <memory>

namespace vimek {

namespace {
// Far beyond any real link; a page cannot make the browser hold megabytes per hover.
constexpr size_t maximumLinkLength = 8192;
} // namespace

std::optional<LinkMessage> LinkMessage::parse(const nlohmann::json& body)
{
    if (!body.is_object())
        return std::nullopt;
    auto t = body.find("t");
    // get_ref throws on a value of another type, so the type is tested first.
    if (t == body.end() || !t->is_string())
        return std::nullopt;
    LinkMessage message;
    const auto& kind = t->get_ref<const std::string&>();
    if (kind == "hover")
        message.kind = Kind::Hover;
    else if (kind == "ctx")
        message.kind = Kind::ContextLink;
    else if (kind == "click")
        message.kind = Kind::MainFrameClick;
    else if (kind == "followed")
        message.kind = Kind::LinkFollowed;
    else if (kind == "compat")
        message.kind = Kind::Compat;
    else if (kind == "reader-closed")
        message.kind = Kind::ReaderClosed;
    else
        return std::nullopt;
    auto h = body.find("h");
    // A missing, non-text or overlong `h` leaves the field without a value but keeps the message:
    // 8192 bytes are taken, 8193 are not.
    if (h != body.end() && h->is_string() && h->get_ref<const std::string&>().size() <= maximumLinkLength)
        message.h = h->get<std::string>();
    return message;
}

std::optional<std::string> linkAddress(const std::optional<std::string>& text)
{
    if (!text || text->empty() || text->size() > maximumLinkLength)
        return std::nullopt;
    // Parsed without a base address, so relative text such as "a/b" fails; text that passes is
    // returned as written.
    std::unique_ptr<GUri, decltype(&g_uri_unref)> uri(g_uri_parse(text->c_str(), G_URI_FLAGS_ENCODED, nullptr), g_uri_unref);
    if (!uri)
        return std::nullopt;
    return *text;
}

} // namespace vimek
