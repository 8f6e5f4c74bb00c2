#pragma once

#include "platform/JsonCodec.h"

#include <string>
#include <vector>

namespace vimek {

class Settings;

// A named prompt preset: "/name more text" in the composer sends the prompt instead.
struct AISkill {
    std::string name;
    std::string prompt;

    friend bool operator==(const AISkill&, const AISkill&) = default;
};

void toJson(json::Json& j, const AISkill& skill);
void fromJson(const json::Json& j, AISkill& skill);

// The six built-in skills, made once.
const std::vector<AISkill>& defaultSkills();
// The user's skills (setting "aiSkills"), then the built-in ones no user skill overrides.
std::vector<AISkill> allSkills(Settings& settings);
// The question with a leading skill command replaced by the skill's prompt.
std::string expandSkill(Settings& settings, const std::string& text);

// The name of a locale's language in that language ("Deutsch" for de_DE), or "English"
// when the locale does not say. An empty name means the user's locale.
std::string localeLanguageName(const std::string& localeName = {});

} // namespace vimek
