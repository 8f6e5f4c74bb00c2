#include "sitetools/passwords/PasswordCSV.h"

#include "sitetools/passwords/PasswordMatching.h"

#include <glib.h>

#include <algorithm>
#include <optional>
#include <string_view>

namespace vimek {

std::vector<std::vector<std::string>> parseCSV(const std::string& text)
{
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    std::string field;
    bool quoted = false;
    auto endRow = [&] {
        row.push_back(std::move(field));
        field.clear();
        if (std::any_of(row.begin(), row.end(), [](const std::string& f) { return !f.empty(); }))
            rows.push_back(std::move(row));
        row.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (quoted) {
            if (c != '"') {
                field += c;
                continue;
            }
            if (i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
                continue;
            }
            quoted = false;
            continue;
        }
        if (c == '"')
            quoted = true;
        else if (c == ',') {
            row.push_back(std::move(field));
            field.clear();
        } else if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            endRow();
        } else
            field += c;
    }
    if (!field.empty() || !row.empty())
        endRow();
    return rows;
}

namespace {

std::size_t column(const std::vector<std::string>& header, std::initializer_list<const char*> names, std::size_t fallback)
{
    for (std::size_t i = 0; i < header.size(); ++i) {
        char* down = g_ascii_strdown(header[i].c_str(), -1);
        std::string name(down);
        g_free(down);
        for (const char* wanted : names)
            if (name == wanted)
                return i;
    }
    return fallback;
}

// Whether the text starts with a scheme ("javascript:", "file:", "HTTP://"), rather than a
// host with a port ("localhost:8080").
bool hasScheme(std::string_view text)
{
    auto colon = text.find(':');
    if (colon == std::string_view::npos || colon == 0 || !g_ascii_isalpha(text[0]))
        return false;
    for (char c : text.substr(0, colon))
        if (!g_ascii_isalnum(c) && c != '+' && c != '-' && c != '.')
            return false;
    return !(colon + 1 < text.size() && g_ascii_isdigit(text[colon + 1]));
}

// The site a login of the file is for, in the form the matcher compares with a page's
// (loginSiteOf): the host alone for https on its default port, "scheme://host[:port]" for
// any other, in lower case, without the path. A bare host is the https site of that host.
// None for anything a page of the web cannot be: another scheme (javascript:, file:, data:,
// an app's), or a field that is no address at all.
std::optional<std::string> siteOf(const std::string& field)
{
    std::string text = field;
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::nullopt;
    text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
    std::string address = hasScheme(text) ? text : "https://" + text;
    // GLib gives the scheme in lower case.
    const char* scheme = g_uri_peek_scheme(address.c_str());
    if (!scheme || (std::string_view(scheme) != "http" && std::string_view(scheme) != "https"))
        return std::nullopt;
    // Host names are compared in lower case, and the path, whose case matters, is dropped.
    char* down = g_ascii_strdown(address.c_str(), -1);
    std::string site = loginSiteOf(down);
    g_free(down);
    if (site.empty())
        return std::nullopt;
    return site;
}

// The url column of a login: its site as an address. A login whose site reads back as
// another (one imported from a field that was no address) is written as it is, so that an
// export imports as the same logins.
std::string addressOf(const std::string& site)
{
    std::string url = site.find("://") == std::string::npos ? "https://" + site : site;
    return siteOf(url) == std::optional(site) ? url : site;
}

std::string quoted(const std::string& field)
{
    std::string out = "\"";
    for (char c : field) {
        if (c == '"')
            out += '"';
        out += c;
    }
    return out + "\"";
}

} // namespace

std::vector<LoginRow> loginsFromCSV(const std::string& text)
{
    return readLoginsCSV(text).logins;
}

LoginsFile readLoginsCSV(const std::string& text)
{
    constexpr std::string_view bom = "\xEF\xBB\xBF";
    auto rows = parseCSV(text.starts_with(bom) ? text.substr(bom.size()) : text);
    LoginsFile file;
    auto& out = file.logins;
    if (rows.empty())
        return file;
    const auto& header = rows.front();
    std::size_t address = column(header, {"url", "website", "login_uri"}, 1);
    std::size_t user = column(header, {"username", "login_username", "user"}, 2);
    std::size_t password = column(header, {"password", "login_password"}, 3);
    std::size_t widest = std::max({address, user, password});
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const auto& row = rows[r];
        if (row.size() <= widest) {
            ++file.skipped;
            continue;
        }
        if (row[address].find_first_not_of(" \t") == std::string::npos || row[password].empty()) {
            ++file.skipped;
            continue;
        }
        auto host = siteOf(row[address]);
        if (!host) {
            ++file.skipped;
            ++file.notWebSites;
            continue;
        }
        out.push_back({*host, row[user], row[password]});
    }
    return file;
}

std::string loginsToCSV(const std::vector<LoginRow>& logins)
{
    std::string out = "name,url,username,password\n";
    for (const auto& login : logins)
        out += quoted(login.host) + "," + quoted(addressOf(login.host)) + "," + quoted(login.user) + ","
            + quoted(login.password) + "\n";
    return out;
}

} // namespace vimek
