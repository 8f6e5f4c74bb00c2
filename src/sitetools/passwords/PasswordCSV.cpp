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

std::string hostOf(const std::string& address)
{
    GUri* uri = g_uri_parse(address.c_str(), G_URI_FLAGS_NONE, nullptr);
    std::string host;
    if (uri) {
        if (const char* h = g_uri_get_host(uri))
            host = h;
        g_uri_unref(uri);
    }
    return host.empty() ? address : host;
}

// The site a login of the file is for, in the form the store keeps: the host alone for an
// https address on its default port, "scheme://host[:port]" for any other (a login of an
// http page or of another port then fills there, and only there); the field itself when
// it is no address.
std::string siteOf(const std::string& field)
{
    auto site = loginSiteOf(field);
    return site.find("://") == std::string::npos ? hostOf(field) : site;
}

// The url column of a login: its site as an address. A login whose site reads back as
// another (one imported from a field that was no address) is written as it is, so that an
// export imports as the same logins.
std::string addressOf(const std::string& site)
{
    std::string url = site.find("://") == std::string::npos ? "https://" + site : site;
    return siteOf(url) == site ? url : site;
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
        auto host = siteOf(row[address]);
        if (host.empty() || row[password].empty()) {
            ++file.skipped;
            continue;
        }
        out.push_back({host, row[user], row[password]});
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
