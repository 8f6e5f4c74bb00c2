/*
 * Checks the rules a skill passes on its way from the editor's rows to the settings and back into
 * the panel. Rows are normalised, incomplete ones are dropped, and what saveSkills stored is what
 * storedSkills and expandSkill read. The settings file lives in a temporary folder.
 */
#include "TempDir.h"

#include "ai/AISkills.h"
#include "ai/panel/SkillEditor.h"
#include "platform/ManualTimeSource.h"
#include "platform/Settings.h"

#include <gtest/gtest.h>

namespace vimek::test {
namespace {

TEST(SkillEditor, names_are_normalised_and_half_written_skills_are_not_stored)
{
    struct Case {
        const char* name;
        const char* stored;
    };
    // Slashes and spaces are trimmed at both ends, then each inner space becomes one hyphen, so
    // two spaces in a row give a--b.
    const Case cases[] = {
        {"/ tweet thread ", "tweet-thread"},
        {"//tl;dr//", "tl;dr"},
        {"plain", "plain"},
        {"  a  b ", "a--b"},
        {"/ /", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(normalisedSkill({c.name, "Do it"}).name, c.stored) << c.name;

    // A row needs a prompt and a name that is not empty after trimming; "/ /" is trimmed down to
    // nothing.
    EXPECT_EQ(skillsToStore({{"/ tweet thread ", "Turn this into a thread"}, {"", "No name"}, {"noprompt", ""},
                  {"/ /", "Only slashes"}}),
        (std::vector<AISkill>{{"tweet-thread", "Turn this into a thread"}}));
}

TEST(SkillEditor, every_change_stores_the_list_and_the_panel_reads_it_back)
{
    TempDir dir;
    ManualTimeSource time(systemNow());
    Settings settings(dir / "settings.json", time);
    EXPECT_TRUE(storedSkills(settings).empty());

    std::vector<AISkill> editor = {{"/thread", "Make a thread"}};
    saveSkills(settings, editor);
    editor.push_back({}); // "Add Skill": a row to fill, nothing new stored
    saveSkills(settings, editor);
    EXPECT_EQ(storedSkills(settings), (std::vector<AISkill>{{"thread", "Make a thread"}}));
    // The prompt takes the place of the slash name, and the words typed after it follow behind a
    // blank line.
    EXPECT_EQ(expandSkill(settings, "/thread this page"), "Make a thread\n\nthis page");

    editor.erase(editor.begin()); // "Remove"
    saveSkills(settings, editor);
    EXPECT_TRUE(storedSkills(settings).empty());

    // A value that does not decode gives an empty editor.
    settings.set("aiSkills", "not a list");
    EXPECT_TRUE(storedSkills(settings).empty());
}

TEST(SkillEditor, the_memory_hint_counts_facts_only_while_memory_is_on)
{
    EXPECT_EQ(memoryHint(true, 2), "2 saved");
    EXPECT_EQ(memoryHint(true, 0), "0 saved");
    EXPECT_EQ(memoryHint(false, 2), "");
}

} // namespace
} // namespace vimek::test
