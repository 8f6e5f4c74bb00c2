/*
 * Cleans edited skills and stores them as JSON under one settings key, from which they are read
 * back. Saving goes through the filter, so the stored list can be shorter than the editor's.
 */
#include "ai/panel/SkillEditor.h"

#include "platform/Settings.h"

#include <algorithm>

namespace vimek {

AISkill normalisedSkill(const AISkill& skill)
{
    const std::string& name = skill.name;
    auto outer = [](char c) { return c == '/' || c == ' '; };
    auto first = std::find_if_not(name.begin(), name.end(), outer);
    // base() points one past the last kept character. For a name of only slashes and spaces it is
    // the beginning while first is the end, so the test below gives an empty name.
    auto last = std::find_if_not(name.rbegin(), name.rend(), outer).base();
    std::string trimmed = first < last ? std::string(first, last) : std::string();
    std::replace(trimmed.begin(), trimmed.end(), ' ', '-');
    return {trimmed, skill.prompt};
}

std::vector<AISkill> skillsToStore(const std::vector<AISkill>& edited)
{
    std::vector<AISkill> kept;
    for (const auto& skill : edited) {
        // Normalised before the test, so a name of just "/" is dropped too.
        AISkill normal = normalisedSkill(skill);
        if (!normal.name.empty() && !normal.prompt.empty())
            kept.push_back(std::move(normal));
    }
    return kept;
}

void saveSkills(Settings& settings, const std::vector<AISkill>& edited)
{
    saveDefaultsJSON(settings, "aiSkills", skillsToStore(edited));
}

std::vector<AISkill> storedSkills(Settings& settings)
{
    return loadDefaultsJSON<std::vector<AISkill>>(settings, "aiSkills", {});
}

std::string memoryHint(bool on, std::size_t facts)
{
    return on ? std::to_string(facts) + " saved" : std::string();
}

} // namespace vimek
