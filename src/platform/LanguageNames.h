#pragma once

#include <filesystem>
#include <string>

namespace vimek {

// The name of a locale's language ("de_DE.UTF-8", "pt_BR", "sr@latin"), as the program's
// messages are read: the ISO 639 name from the iso-codes package in the messages' language
// ("Deutsch" in a German session). Where iso-codes is missing or has no translation, the
// language named in itself for the common ones, else its English name; "English" for "C",
// "POSIX", an empty name or a language nobody knows.
std::string languageNameForLocale(const std::string& locale);
// The same for the language the user chose (the first of LANGUAGE, LC_ALL, LC_MESSAGES,
// LANG), which is also the language the name comes out in.
std::string userLanguageName();

// Where the iso-codes tables are read from (/usr/share/iso-codes/json); read again on the
// next name.
void setIsoCodesFolder(const std::filesystem::path& folder);

} // namespace vimek
