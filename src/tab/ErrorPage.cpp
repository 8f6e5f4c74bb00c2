/*
 * Builds the page for a failed navigation and derives the http address it can offer instead. The
 * two functions share no state: a result of httpVersionOf fits errorPageHTML's offer, and no value
 * there leaves out the extra link.
 */
#include "tab/ErrorPage.h"

#include <glib.h>

#include <memory>

namespace vimek {

std::optional<std::string> httpVersionOf(const std::string& address)
{
    std::unique_ptr<GUri, decltype(&g_uri_unref)> uri(g_uri_parse(address.c_str(), G_URI_FLAGS_ENCODED, nullptr), g_uri_unref);
    if (!uri || g_ascii_strcasecmp(g_uri_get_scheme(uri.get()), "https") != 0)
        return std::nullopt;
    // The scheme is replaced in the text itself so that everything after it stays as
    // written; an explicit :443 would be wrong for http, so it goes.
    std::string rest = address.substr(address.find(':') + 1);
    int port = g_uri_get_port(uri.get());
    // The port is -1 when the address names none, so this holds only for a written :443; a port
    // such as 8443 stays in the result.
    if (port == 443) {
        const char* host = g_uri_get_host(uri.get());
        std::string marker = std::string(host ? host : "") + ":443";
        if (auto at = rest.find(marker); at != std::string::npos)
            rest.erase(at + marker.size() - 4, 4);
    }
    return "http:" + rest;
}

std::string errorPageHTML(const std::string& description, const std::string& failingAddress,
    const std::optional<std::string>& offer)
{
    std::string html = "<!doctype html><meta charset=utf-8><title>Can't open this page</title>\n"
                       "<style>:root{color-scheme:light dark}body{font:15px/1.5 -apple-system,system-ui;display:grid;"
                       "place-items:center;height:90vh;margin:0;color:#57534e}\n"
                       "main{max-width:440px;text-align:center}h1{font-size:22px;color:CanvasText;margin:0 0 8px;"
                       "font-weight:600}\n"
                       ".b{display:inline-block;font:inherit;margin-top:18px;padding:7px 16px;border-radius:999px;"
                       "background:#1c1b1a;color:#fff;text-decoration:none}@media(prefers-color-scheme:dark){.b{"
                       "background:#eee;color:#111}}</style>\n"
                       "<main><h1>Can't open this page</h1><p>";
    // Description and addresses come from outside the page, so each is escaped before it joins the
    // markup; a raw quote would end the href early.
    html += escapeHTML(description);
    html += "</p><a class=b href=\"" + escapeHTML(failingAddress) + "\">Try again</a>";
    if (offer)
        html += "<p><a href=\"" + escapeHTML(*offer) + "\">Open the http version (not secure)</a></p>";
    html += "</main>";
    return html;
}

} // namespace vimek
