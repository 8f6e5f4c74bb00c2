#pragma once

#include <string>
#include <vector>

namespace vimek {

// The rows of a comma-separated text, each a list of fields. Quotes may hold commas, line
// breaks and doubled quotes; a text ending inside an open quote keeps what was read; rows
// whose fields are all empty are left out.
std::vector<std::vector<std::string>> parseCSV(const std::string& text);

struct LoginRow {
    std::string host;
    std::string user;
    std::string password;
    friend bool operator==(const LoginRow&, const LoginRow&) = default;
};

// The usable logins of a password file: the header names the columns ("url", "website" or
// "login_uri"; "username", "login_username" or "user"; "password" or "login_password"),
// else columns 1, 2 and 3 (the export's). The host is the address's site in the form a
// page's is compared with (its host alone for https on the default port, else
// "scheme://host[:port]", in lower case, white space around it ignored; a bare host is an
// https one); rows without a password, or whose site is no web address, are skipped.
std::vector<LoginRow> loginsFromCSV(const std::string& text);

// The same with the number of rows after the header that could not be used (too short,
// without a site or a password, or for a site that is no web address), so an import can
// say what it left out; `notWebSites` counts the last kind among them. A byte-order mark at
// the start, as spreadsheet programs write, is not part of the first column name.
struct LoginsFile {
    std::vector<LoginRow> logins;
    std::size_t skipped = 0;
    std::size_t notWebSites = 0;
};
LoginsFile readLoginsCSV(const std::string& text);

// The export: "name,url,username,password" and one quoted row per login, its url the
// site's address ("https://" and a bare host), or the host as it is when that would read
// back as another.
std::string loginsToCSV(const std::vector<LoginRow>& logins);

} // namespace vimek
