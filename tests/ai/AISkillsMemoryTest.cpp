/*
 * Checks the slash-command skills, the remembered facts and the batching of streamed text. The
 * skill and memory tests share a fixture with a temporary folder, a clock moved by hand and
 * settings kept in that folder. A skill test writes the aiSkills setting and reads back the merged
 * list or the expanded text; a memory test adds facts, then looks both at the object and at the
 * files it leaves on disk. The batcher test uses no files and advances its own clock to make
 * batches fall due.
 */
#include "TempDir.h"

#include "ai/AIMemory.h"
#include "ai/AISkills.h"
#include "ai/TextBatcher.h"
#include "platform/ManualTimeSource.h"
#include "platform/Settings.h"

#include <gtest/gtest.h>


using namespace vimek;
using json::Json;

namespace {

// The answer of addFact, or none when it failed.
std::optional<bool> added(const Result<bool>& result)
{
    // An optional keeps three outcomes apart: stored, not stored because known or blank, and
    // failed. With a plain bool a failed save could pass for false in the checks below.
    return result ? std::optional<bool>(*result) : std::nullopt;
}

struct AISkillsFixture : ::testing::Test {
    test::TempDir dir;
    ManualTimeSource time;
    Settings settings{dir / "settings.json", time};
};

TEST_F(AISkillsFixture, SkillCommandsExpand)
{
    settings.set("aiSkills", Json::parse(R"([{"name":"Reply","prompt":"Answer like a pirate."},{"name":"tldr","prompt":"Shorter."},
        {"name":"Übersetzen","prompt":"Auf Deutsch."}])"));
    const std::string summary = "Summarise this in a few short bullet points.";
    struct Case {
        std::string text;
        std::string expected;
    };
    // Names match without regard to case, for Ü as well as for ASCII letters, and a space after
    // the slash or after the name is dropped, while spacing inside the rest stays: "/summarize the
    // intro" gives the prompt, a blank line and "the  intro" with both its spaces. An unknown
    // name, a text without a slash and a slash with nothing but spaces come back unchanged.
    const std::vector<Case> cases = {
        {"/Summarize", summary},
        {"/ summarize", summary},
        {"/summarize ", summary},
        {"/summarize the  intro", summary + "\n\nthe  intro"},
        {"/reply", "Answer like a pirate."},
        {"/TLDR now", "Shorter.\n\nnow"},
        {"/übersetzen", "Auf Deutsch."},
        {"/ÜBERSETZEN bitte", "Auf Deutsch.\n\nbitte"},
        {"/nosuch thing", "/nosuch thing"},
        {"summarize", "summarize"},
        {"/", "/"},
        {"/   ", "/   "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(expandSkill(settings, c.text), c.expected) << c.text;

    auto skills = allSkills(settings);
    // Three user skills and six built-in ones make eight, since the user's "Reply" takes the place
    // of the built-in "reply". User skills come first, so index 3 is the first built-in one.
    ASSERT_EQ(skills.size(), 8u);
    EXPECT_EQ(skills[0].name, "Reply");
    EXPECT_EQ(skills[3].name, "summarize");
    EXPECT_EQ(std::count_if(skills.begin(), skills.end(), [](const AISkill& s) { return s.name == "reply"; }), 0);
}

TEST_F(AISkillsFixture, UnreadableUserSkillsLeaveTheBuiltInOnes)
{
    // An object where a list belongs, an entry without a prompt and a bare string each give
    // exactly the built-in list.
    for (const Json& bad : {Json::parse(R"({"name":"x"})"), Json::parse(R"([{"name":"x"}])"), Json("text")}) {
        settings.set("aiSkills", bad);
        EXPECT_EQ(allSkills(settings), defaultSkills()) << bad.dump();
    }
    EXPECT_EQ(defaultSkills().size(), 6u);
    EXPECT_EQ(localeLanguageName("C"), "English");
    EXPECT_EQ(localeLanguageName("xx_NOPE"), "English");
}

TEST(AISkills, TranslateNamesTheLocalesLanguageInItsOwnWords)
{
    // Installed locales differ between machines, so this one is opened just to see whether it
    // exists. localeLanguageName is given the name, not this handle.
    locale_t german = newlocale(LC_ALL_MASK, "de_DE.UTF-8", static_cast<locale_t>(0));
    if (german == static_cast<locale_t>(0))
        GTEST_SKIP() << "the German locale is not installed";
    freelocale(german);
    EXPECT_EQ(localeLanguageName("de_DE.UTF-8"), "Deutsch");
}

struct AIMemoryFixture : AISkillsFixture {
    std::filesystem::path file() const { return dir / "ai-memory.json"; }
};

TEST_F(AIMemoryFixture, FactsRoundTripWithDatesCountedFrom2001)
{
    time.setNow(Date{700000000.5});
    {
        AIMemory memory(file(), settings, time);
        // Outer blanks are trimmed before storing and the comparison ignores case, so the second
        // call is a repeat. A text of blanks alone gives false, not an error.
        EXPECT_EQ(added(memory.addFact("  I live in Lyon\n")), true);
        EXPECT_EQ(added(memory.addFact("i LIVE in lyon")), false);
        EXPECT_EQ(added(memory.addFact(" \n\t")), false);
        // A long fact is kept to its first 300 characters, and is known by them: asked
        // again, or with another ending, it is already remembered.
        std::string longFact;
        // This makes 500 characters in 750 bytes, as é takes two. The first 300 characters are 150
        // pairs of three bytes, hence the 450 bytes expected below.
        for (int i = 0; i < 250; ++i)
            longFact += "éa";
        EXPECT_EQ(added(memory.addFact(longFact)), true);
        EXPECT_EQ(memory.facts()[1].text.size(), 450u);
        EXPECT_EQ(added(memory.addFact(longFact)), false);
        EXPECT_EQ(added(memory.addFact(longFact.substr(0, 450) + " and more")), false);
        // substr(2) drops the two bytes of the leading é, so this is the same fact with a capital
        // É.
        EXPECT_EQ(added(memory.addFact("É" + longFact.substr(2))), false);
        EXPECT_EQ(added(memory.addFact("Likes long walks")), true);
    }
    Json onDisk = Json::parse(dir.read("ai-memory.json"));
    ASSERT_EQ(onDisk.size(), 3u);
    EXPECT_EQ(onDisk[0]["text"], "I live in Lyon");
    EXPECT_DOUBLE_EQ(onDisk[0]["date"].get<double>(), 700000000.5);
    EXPECT_EQ(onDisk[0].size(), 3u);
    EXPECT_TRUE(Uuid::parse(onDisk[0]["id"].get<std::string>()));

    AIMemory reopened(file(), settings, time);
    ASSERT_EQ(reopened.facts().size(), 3u);
    EXPECT_EQ(reopened.facts()[0].date, Date{700000000.5});
    EXPECT_EQ(reopened.promptNote(), "");
    settings.set("aiMemory", true);
    reopened.mutableFacts().resize(2);
    reopened.mutableFacts()[1].text = "Prefers tea";
    ASSERT_TRUE(reopened.saveMemory());
    EXPECT_EQ(reopened.promptNote(),
        "Things the user asked you to remember about them (use when relevant, never mention this list unprompted):\n"
        "- I live in Lyon\n- Prefers tea");
    reopened.mutableFacts().clear();
    EXPECT_EQ(reopened.promptNote(), "");
}

TEST_F(AIMemoryFixture, ADamagedFileIsMovedAsideBeforeAnythingOverwritesIt)
{
    // This is valid JSON that lacks a date, so content alone can make a file count as damaged; the
    // "[{" further down fails on syntax.
    const std::string damaged = R"([{"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","text":"no date"}])";
    dir.write("ai-memory.json", damaged);
    AIMemory memory(file(), settings, time);
    EXPECT_TRUE(memory.facts().empty());
    EXPECT_TRUE(memory.loadError());
    EXPECT_EQ(dir.read("ai-memory.damaged.json"), damaged);
    ASSERT_EQ(added(memory.addFact("Has a cat")), true);
    EXPECT_EQ(Json::parse(dir.read("ai-memory.json")).size(), 1u);
    EXPECT_EQ(dir.read("ai-memory.damaged.json"), damaged);

    // A second bad run keeps the first copy and sets its own beside it.
    dir.write("ai-memory.json", "[{");
    AIMemory again(file(), settings, time);
    EXPECT_TRUE(again.loadError());
    EXPECT_EQ(dir.read("ai-memory.damaged.json"), damaged);
    EXPECT_EQ(dir.read("ai-memory.damaged-2.json"), "[{");
}

TEST_F(AIMemoryFixture, AFileThatCannotBeReadIsMovedAsideToo)
{
    // A folder in the file's place exists but cannot be read as a file.
    std::filesystem::create_directories(file());
    dir.write("ai-memory.json/keep", "user data");
    AIMemory memory(file(), settings, time);
    EXPECT_TRUE(memory.loadError());
    EXPECT_EQ(dir.read("ai-memory.damaged.json/keep"), "user data");
    ASSERT_EQ(added(memory.addFact("Has a cat")), true);
    EXPECT_EQ(Json::parse(dir.read("ai-memory.json")).size(), 1u);
}

TEST_F(AIMemoryFixture, AFailedSaveIsReportedAndTheFactNotKept)
{
    // A folder where the file should be, made after loading: nothing can be written
    // there, even by root.
    AIMemory memory(file(), settings, time);
    std::filesystem::create_directories(file());
    auto result = memory.addFact("Speaks Welsh");
    ASSERT_FALSE(result);
    EXPECT_TRUE(result.error().message.starts_with("Couldn't save AI memory")) << result.error().message;
    // The list in memory must not hold a fact that didn't reach the disk.
    EXPECT_TRUE(memory.facts().empty());
    EXPECT_TRUE(std::filesystem::is_directory(file()));
}

TEST(TextBatcher, BatchesAreAtMostAnIntervalApartAndNothingIsHeldLonger)
{
    ManualTimeSource time;
    std::string text;
    std::vector<std::string> batches;
    // The batcher is told of growth without being given the piece, so it reads text itself and
    // keeps track of what it has sent. text and batches are declared first because they must
    // outlive it.
    TextBatcher batcher(time, 0.05, text, [&](const std::string& b) { batches.push_back(b); });
    auto add = [&](const char* piece) {
        text += piece;
        batcher.grew();
    };
    add("A");
    add("");
    add("B");
    add("C");
    EXPECT_EQ(batches, std::vector<std::string>{"A"});
    time.advance(0.049);
    EXPECT_EQ(batches.size(), 1u);
    time.advance(0.002);
    EXPECT_EQ(batches, (std::vector<std::string>{"A", "BC"}));
    time.advance(1);
    add("D"); // after a quiet spell it goes out at once
    add("E");
    batcher.flush();
    EXPECT_EQ(batches, (std::vector<std::string>{"A", "BC", "D", "E"}));
    time.advance(1);
    EXPECT_EQ(batches.size(), 4u);
    // What was waiting when the call failed never goes out, not even on the timer.
    add("F");
    add("G");
    batcher.discard();
    time.advance(1);
    batcher.flush();
    EXPECT_EQ(batches, (std::vector<std::string>{"A", "BC", "D", "E", "F"}));
}

} // namespace
