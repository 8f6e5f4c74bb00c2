#include "platform/LanguageNames.h"

#include <glib.h>
#include <libintl.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <map>
#include <vector>
#include <mutex>

namespace vimek {

namespace {

// One iso-codes table: its English names by two-letter and by three-letter code, and the
// gettext domain that translates them.
struct IsoTable {
    std::string domain;
    std::map<std::string, std::string> names;
};

IsoTable loadTable(const std::filesystem::path& folder, const std::string& standard)
{
    IsoTable table{"iso_" + standard, {}};
    std::ifstream in(folder / ("iso_" + standard + ".json"));
    if (!in)
        return table;
    auto json = nlohmann::json::parse(in, nullptr, false);
    if (!json.is_object() || !json.contains(standard) || !json[standard].is_array())
        return table;
    for (const auto& entry : json[standard]) {
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string())
            continue;
        for (const char* key : {"alpha_2", "alpha_3"}) {
            if (entry.contains(key) && entry[key].is_string())
                table.names.emplace(entry[key].get<std::string>(), entry["name"].get<std::string>());
        }
    }
    // Names come out in UTF-8 whatever the session's character set.
    bind_textdomain_codeset(table.domain.c_str(), "UTF-8");
    return table;
}

struct IsoTables {
    std::mutex lock;
    std::filesystem::path folder = "/usr/share/iso-codes/json";
    bool loaded = false;
    std::vector<IsoTable> tables;
};

IsoTables& isoTables()
{
    static IsoTables tables;
    return tables;
}

// ISO 639-2 first: its translations are the fuller set. ISO 639-3 adds what it lacks.
// Read once, on the first name asked for.
const std::vector<IsoTable>& loadedTables()
{
    auto& all = isoTables();
    std::lock_guard guard(all.lock);
    if (!all.loaded) {
        all.tables = {loadTable(all.folder, "639-2"), loadTable(all.folder, "639-3")};
        all.loaded = true;
    }
    return all.tables;
}

// ISO 639-2 lists a language's other names after semicolons ("Spanish; Castilian").
std::string firstName(const std::string& names)
{
    return names.substr(0, names.find(';'));
}

// Each common language as its own speakers write its name, for when no translation exists.
const std::map<std::string, std::string>& ownNames()
{
    static const std::map<std::string, std::string> names = {
        {"ar", "العربية"}, {"bg", "български"}, {"ca", "català"}, {"cs", "čeština"}, {"da", "dansk"},
        {"de", "Deutsch"}, {"el", "Ελληνικά"}, {"en", "English"}, {"es", "español"}, {"et", "eesti"},
        {"fa", "فارسی"}, {"fi", "suomi"}, {"fr", "français"}, {"he", "עברית"}, {"hi", "हिन्दी"},
        {"hr", "hrvatski"}, {"hu", "magyar"}, {"id", "Indonesia"}, {"it", "italiano"}, {"ja", "日本語"},
        {"ko", "한국어"}, {"lt", "lietuvių"}, {"lv", "latviešu"}, {"nb", "norsk bokmål"}, {"nl", "Nederlands"},
        {"nn", "norsk nynorsk"}, {"no", "norsk"}, {"pl", "polski"}, {"pt", "português"}, {"ro", "română"},
        {"ru", "русский"}, {"sk", "slovenčina"}, {"sl", "slovenščina"}, {"sr", "српски"}, {"sv", "svenska"},
        {"th", "ไทย"}, {"tr", "Türkçe"}, {"uk", "українська"}, {"vi", "Tiếng Việt"}, {"zh", "中文"},
    };
    return names;
}

} // namespace

void setIsoCodesFolder(const std::filesystem::path& folder)
{
    auto& all = isoTables();
    std::lock_guard guard(all.lock);
    all.folder = folder;
    all.loaded = false;
}

std::string languageNameForLocale(const std::string& locale)
{
    std::string code = locale.substr(0, locale.find_first_of("_.@-"));
    std::ranges::transform(code, code.begin(), [](unsigned char c) { return static_cast<char>(g_ascii_tolower(c)); });
    if (code.empty() || code == "c" || code == "posix")
        code = "en";
    std::string english;
    for (const auto& table : loadedTables()) {
        auto it = table.names.find(code);
        if (it == table.names.end())
            continue;
        const char* translated = dgettext(table.domain.c_str(), it->second.c_str());
        // gettext hands back the very text it was given when it has no translation.
        if (translated != it->second.c_str() && *translated)
            return firstName(translated);
        if (english.empty())
            english = firstName(it->second);
    }
    if (auto own = ownNames().find(code); own != ownNames().end())
        return own->second;
    return english.empty() ? "English" : english;
}

std::string userLanguageName()
{
    const gchar* const* languages = g_get_language_names();
    return languageNameForLocale(languages && languages[0] ? languages[0] : "en");
}

} // namespace vimek
