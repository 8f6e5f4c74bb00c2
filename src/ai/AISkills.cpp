/*
 * Supplies the prompt presets behind slash commands and replaces a command with its prompt.
 * expandSkill splits the text into a command and the rest, then searches the list from allSkills,
 * which merges the user's stored skills with the built-in ones. That list is built anew on each
 * call, so changed settings take effect at the next question.
 */
#include "ai/AISkills.h"

#include "platform/Settings.h"

#include <glib.h>
#include <langinfo.h>
#include <locale.h>

#include <algorithm>

namespace vimek {

namespace {

// Names are compared in lower case by the Unicode rules, so that a skill the user named
// "Übersetzen" is also found as "/übersetzen".
std::string lower(const std::string& text)
{
    // g_utf8_strdown needs valid UTF-8, so any other text is compared as it stands.
    if (!g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr))
        return text;
    gchar* value = g_utf8_strdown(text.data(), static_cast<gssize>(text.size()));
    std::string result(value);
    g_free(value);
    return result;
}

} // namespace

void toJson(json::Json& j, const AISkill& skill)
{
    json::put(j, "name", skill.name);
    json::put(j, "prompt", skill.prompt);
}

void fromJson(const json::Json& j, AISkill& skill)
{
    json::require(j, "name", skill.name);
    json::require(j, "prompt", skill.prompt);
}

std::string localeLanguageName(const std::string& localeName)
{
    // This makes a separate locale object and leaves the process's own locale unchanged.
    locale_t locale = newlocale(LC_ALL_MASK, localeName.c_str(), static_cast<locale_t>(0));
    if (!locale)
        return "English";
    // glibc keeps each locale's own name for its language with its address data.
    const char* name = nl_langinfo_l(_NL_ADDRESS_LANG_NAME, locale);
    // The name belongs to the locale object, so it is copied before freelocale.
    std::string result = name && *name ? name : "English";
    freelocale(locale);
    return result;
}

const std::vector<AISkill>& defaultSkills()
{
    // Names here must be lower case, because allSkills compares them as written with the user's
    // lowered names. The translate prompt fixes its language at the first call.
    static const std::vector<AISkill> skills = {
        {"summarize", "Summarise this in a few short bullet points."},
        {"explain", "Explain this simply, for a smart reader who is new to the topic."},
        {"facts", "List the key facts, numbers, names and dates, one per line."},
        {"compare",
            "Compare the pages I've added: what each says, where they agree and where they differ. Use a table if it helps."},
        {"translate", "Translate the main content into " + localeLanguageName() + "."},
        {"reply", "Draft a short, friendly reply to this."},
    };
    return skills;
}

std::vector<AISkill> allSkills(Settings& settings)
{
    // User skills come first, so expandSkill's first match prefers them. One named "Reply" is
    // lowered to "reply" and keeps the built-in skill out.
    auto skills = loadDefaultsJSON<std::vector<AISkill>>(settings, "aiSkills", {});
    std::vector<std::string> taken;
    for (const auto& skill : skills)
        taken.push_back(lower(skill.name));
    for (const auto& builtIn : defaultSkills()) {
        if (std::find(taken.begin(), taken.end(), builtIn.name) == taken.end())
            skills.push_back(builtIn);
    }
    return skills;
}

std::string expandSkill(Settings& settings, const std::string& text)
{
    if (text.empty() || text.front() != '/')
        return text;
    auto start = text.find_first_not_of(' ', 1);
    if (start == std::string::npos)
        return text;
    // For "/explain foo bar", start is 1 and end is 8, which gives the command "explain" and the
    // rest "foo bar".
    auto end = text.find(' ', start);
    std::string command = lower(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    std::optional<std::string> rest;
    // Text after the command's ending space is kept as it stands; nothing after it is no rest.
    if (end != std::string::npos && end + 1 < text.size())
        rest = text.substr(end + 1);
    for (const auto& skill : allSkills(settings)) {
        if (lower(skill.name) != command)
            continue;
        return rest ? skill.prompt + "\n\n" + *rest : skill.prompt;
    }
    // An unknown command, such as a path typed as "/usr/bin", is passed on whole.
    return text;
}

} // namespace vimek
