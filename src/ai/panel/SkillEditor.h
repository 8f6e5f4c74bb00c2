#pragma once

#include "ai/AISkills.h"

#include <string>
#include <vector>

namespace vimek {

class Settings;

// A skill as it is stored: its name without "/" or spaces at either end and with "-" for
// each space inside ("/ tweet thread " becomes "tweet-thread"); the prompt as typed.
AISkill normalisedSkill(const AISkill& skill);

// The skills worth storing, in order: normalised, and only those with both a name and a
// prompt. A row just added and still empty stays in the editor but is not stored.
std::vector<AISkill> skillsToStore(const std::vector<AISkill>& edited);

// Stores the editor's list under "aiSkills" after any change of it.
void saveSkills(Settings& settings, const std::vector<AISkill>& edited);

// The editor's list as the page opens: what "aiSkills" holds, or none.
std::vector<AISkill> storedSkills(Settings& settings);

// The memory row's hint: the number of facts and " saved" while memory is on, none when off.
std::string memoryHint(bool on, std::size_t facts);

} // namespace vimek
