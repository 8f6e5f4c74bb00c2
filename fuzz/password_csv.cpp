// A password file exported by another browser or password manager, as the import reads it
// (only after checking that it is UTF-8 text): every row after the header is either a
// login or counted as skipped, what is read is valid UTF-8, and our own export of the
// logins reads back as the same logins with nothing skipped.

#include "FuzzSupport.h"

#include "sitetools/passwords/PasswordCSV.h"

#include <glib.h>

#include <algorithm>

namespace {

// The rows the file holds after its header, as the import counts them.
std::size_t rowsAfterHeader(const std::string& text)
{
    constexpr std::string_view bom = "\xEF\xBB\xBF";
    auto rows = vimek::parseCSV(text.starts_with(bom) ? text.substr(bom.size()) : text);
    return rows.empty() ? 0 : rows.size() - 1;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string text(vimek::fuzz::text(data, size));
    // The import refuses anything else before it parses.
    if (!g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr))
        return 0;
    auto file = vimek::readLoginsCSV(text);
    if (file.logins.size() + file.skipped != rowsAfterHeader(text))
        vimek::fuzz::fail("a row was neither imported nor counted as skipped");
    for (const auto& login : file.logins) {
        if (login.host.empty() || login.password.empty())
            vimek::fuzz::fail("a login without a host or password was imported", login.host);
        for (const auto* field : {&login.host, &login.user, &login.password})
            vimek::fuzz::requireValidUTF8(*field, "an imported field");
    }

    std::string exported = vimek::loginsToCSV(file.logins);
    auto again = vimek::readLoginsCSV(exported);
    if (again.skipped != 0 || again.logins.size() != file.logins.size())
        vimek::fuzz::fail("the export of the imported logins does not read back whole", exported);
    for (std::size_t i = 0; i < file.logins.size(); ++i)
        if (!(again.logins[i] == file.logins[i]))
            vimek::fuzz::fail("a login changed in an export and import", exported);
    return 0;
}
