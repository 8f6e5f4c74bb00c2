/*
 * Checks the names given to the user's own language and to that of a locale, under several session
 * languages. What the functions return depends on state of the whole process: the LANGUAGE
 * variable, the C locale and the folder of ISO tables. The fixture therefore saves or resets all
 * three around each test, and speak() changes the language in between.
 */
#include "TempDir.h"

#include "platform/LanguageNames.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <optional>

using namespace vimek;
using namespace vimek::test;

namespace {

// A session whose messages are in the languages of LANGUAGE, as a user's would be. The
// C.UTF-8 locale lets gettext follow LANGUAGE (it never translates under plain "C").
class LanguageNames : public testing::Test {
protected:
    void SetUp() override
    {
        if (const char* old = std::getenv("LANGUAGE"))
            m_oldLanguage = old;
        // A null locale only asks for the current one. The answer is copied, because a later
        // setlocale() may overwrite it.
        m_oldLocale = std::setlocale(LC_ALL, nullptr);
        // Without this locale the test body is skipped.
        ASSERT_TRUE(std::setlocale(LC_ALL, "C.UTF-8"));
    }
    void TearDown() override
    {
        // A variable that was not set is removed again, which is not the same as setting it to an
        // empty text.
        if (m_oldLanguage)
            setenv("LANGUAGE", m_oldLanguage->c_str(), 1);
        else
            unsetenv("LANGUAGE");
        std::setlocale(LC_ALL, m_oldLocale.c_str());
        // Two tests point this at temporary folders that are gone afterwards.
        setIsoCodesFolder("/usr/share/iso-codes/json");
    }
    static void speak(const std::string& languages)
    {
        setenv("LANGUAGE", languages.c_str(), 1);
        // Setting the locale again makes gettext forget what it translated before.
        std::setlocale(LC_MESSAGES, "C.UTF-8");
    }

    struct Case {
        const char* languages;
        const char* name;
    };
    static void expectUserNames(const std::vector<Case>& cases)
    {
        for (const auto& c : cases) {
            speak(c.languages);
            EXPECT_EQ(userLanguageName(), c.name) << "LANGUAGE=" << c.languages;
        }
    }

    std::optional<std::string> m_oldLanguage;
    std::string m_oldLocale;
};

} // namespace

TEST_F(LanguageNames, the_users_language_is_named_in_it_from_iso_codes)
{
    expectUserNames({
        {"de_DE", "Deutsch"},
        {"fr_FR:de", "français"}, // the first language chosen is the user's
        {"es", "Español"}, // "Spanish; Castilian" keeps its first name
        {"cy_GB", "Cymraeg"},
        {"el", "Ελληνικά"},
        {"ro", "Română"}, // only ISO 639-3 translates it
        {"pt_BR", "Português"},
        {"ast", "Asturianu"}, // a three-letter code
        {"en_GB", "English"},
        {"C", "English"},
        {"xx_YY", "English"},
    });
}

TEST_F(LanguageNames, other_languages_are_named_in_the_users)
{
    speak("de");
    EXPECT_EQ(languageNameForLocale("fr_FR.UTF-8"), "Französisch");
    // The case of the locale does not matter.
    EXPECT_EQ(languageNameForLocale("PT_br"), "Portugiesisch");
    // An empty locale counts as English, named here in German.
    EXPECT_EQ(languageNameForLocale(""), "Englisch");
}

TEST_F(LanguageNames, without_iso_codes_common_languages_keep_their_own_names)
{
    TempDir empty;
    // With no tables only the built-in names are left: "español" is in lower case here, and "cy"
    // has no entry and falls back to English.
    setIsoCodesFolder(empty.path());
    expectUserNames({
        {"de_DE", "Deutsch"},
        {"es", "español"},
        {"sr@latin", "српски"},
        {"cy", "English"},
        {"C", "English"},
    });
}

TEST_F(LanguageNames, a_damaged_table_leaves_the_other_one_working)
{
    TempDir folder;
    // Cut off in the middle of an entry, so this table cannot be read at all.
    folder.write("iso_639-2.json", "{\"639-2\": [{\"alpha_2\": \"cy\", \"na");
    // The "zzq" entry has no name. It must not cost the entry after it, which the "lij" case looks
    // up.
    folder.write("iso_639-3.json",
        R"({"639-3": [{"alpha_2": "cy", "alpha_3": "cym", "name": "Welsh"}, {"alpha_3": "zzq"},)"
        R"( {"alpha_3": "lij", "name": "Ligurian"}]})");
    setIsoCodesFolder(folder.path());
    expectUserNames({
        {"cy", "Cymraeg"},
        {"lij", "Ligurian"}, // known, though not translated into itself
        {"es", "español"},
    });
}

TEST_F(LanguageNames, a_session_without_translations_names_each_language_in_itself)
{
    // Replaces the locale from SetUp(): under plain "C" gettext translates nothing. So "cy" gives
    // the table's own "Welsh", while common languages still have their built-in names.
    std::setlocale(LC_ALL, "C");
    struct {
        const char* locale;
        const char* name;
    } cases[] = {
        {"de_DE.UTF-8", "Deutsch"}, {"fr", "français"}, {"ja_JP", "日本語"}, {"C", "English"}, {"POSIX", "English"},
        {"", "English"}, {"xx_YY", "English"}, {"PT_br", "português"}, {"sr@latin", "српски"}, {"cy", "Welsh"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(languageNameForLocale(c.locale), c.name) << c.locale;
}
