/*
 * Pins how translated texts find their way back to the page. One group of tests covers reading the
 * collected texts, numbering them, placing answers by identifier and building the script that
 * writes them back. The other covers splitting texts into chunks and reading a model's reply for
 * one chunk. The decimal identifier given in numbering ties the two together, since it is both
 * what a reply is filtered by and the slot an answer fills.
 */
#include "sitetools/translate/AITranslationBackend.h"
#include "sitetools/translate/PageTranslation.h"

#include <gtest/gtest.h>

using namespace vimek;

TEST(PageTranslation, an_answer_is_placed_by_its_decimal_identifier_only)
{
    struct Case {
        const char* id;
        std::optional<std::size_t> index;
    };
    // With a count of 20, 19 is the last index accepted and 20 the first refused. A sign is
    // allowed while the value stays in range, so "-0" gives 0 and "-1" gives none.
    const Case cases[] = {
        {"0", 0}, {"12", 12}, {"+3", 3}, {"-0", 0}, {"-1", std::nullopt}, {"19", 19}, {"20", std::nullopt},
        {"", std::nullopt}, {"+", std::nullopt}, {"1.5", std::nullopt}, {"1e2", std::nullopt}, {" 1", std::nullopt},
        {"1 ", std::nullopt}, {"0x1", std::nullopt}, {"seven", std::nullopt}, {"99999999999999999999999", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(translationIndex(c.id, 20), c.index) << c.id;
}

TEST(PageTranslation, answers_in_any_order_fill_their_own_nodes_and_the_rest_stay_empty)
{
    // "x" is no number and "7" lies past the four slots, so both are dropped. "+1" fills slot 1,
    // and slot 2 got no answer and stays "".
    auto out = placeTranslations(4, {{"3", "d"}, {"0", "a"}, {"x", "lost"}, {"7", "lost"}, {"+1", "b"}});
    EXPECT_EQ(out, (std::vector<std::string>{"a", "b", "", "d"}));
}

TEST(PageTranslation, collected_texts_must_be_an_array_of_strings)
{
    EXPECT_EQ(collectedTexts(json::Json::array({"a", "b"})), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(collectedTexts(std::nullopt).empty());
    EXPECT_TRUE(collectedTexts(json::Json("a")).empty());
    // One element that is no string rejects the whole array, not just that element.
    EXPECT_TRUE(collectedTexts(json::Json::array({"a", 2})).empty());
    auto numbered = numberedTexts({"x", "y"});
    ASSERT_EQ(numbered.size(), 2u);
    EXPECT_EQ(numbered[1].id, "1");
    EXPECT_EQ(numbered[1].text, "y");
}

TEST(PageTranslation, the_write_back_carries_translations_as_data)
{
    std::string script = writeBackScript({"a\"];alert(1);//", "</script>"});
    // The quote in the first text must come out escaped, so that both texts stay strings inside
    // the array.
    EXPECT_NE(script.find(R"(const out = [["a\"];alert(1);//","</script>"]][0];)"), std::string::npos) << script;
}

TEST(AITranslationReplies, chunks_hold_a_bounded_number_of_texts_and_characters)
{
    std::vector<TranslationText> texts;
    for (int i = 0; i < 7; ++i)
        texts.push_back({std::to_string(i), std::string(i == 4 ? 30 : 4, 'x')});
    auto sizes = [](const std::vector<std::vector<TranslationText>>& chunks) {
        std::vector<std::size_t> out;
        for (const auto& chunk : chunks)
            out.push_back(chunk.size());
        return out;
    };
    // All seven texts come to 54 characters, far below 1000, so only the count of 3 splits them.
    EXPECT_EQ(sizes(translationChunks(texts, 3, 1000)), (std::vector<std::size_t>{3, 3, 1}));
    // A text longer than the limit goes alone; characters are counted, not bytes.
    EXPECT_EQ(sizes(translationChunks(texts, 10, 12)), (std::vector<std::size_t>{3, 1, 1, 2}));
    EXPECT_EQ(sizes(translationChunks({{"0", "ééé"}, {"1", "ééé"}}, 10, 6)), (std::vector<std::size_t>{2}));
    EXPECT_TRUE(translationChunks({}, 10, 10).empty());
}

TEST(AITranslationReplies, a_reply_gives_the_translations_of_its_own_chunk)
{
    const std::vector<TranslationText> chunk = {{"4", "Hello"}, {"5", "World"}, {"6", "Again"}};
    struct Case {
        const char* reply;
        std::vector<std::pair<std::string, std::string>> answers;
    };
    // Answers keep the order of the reply, and a numeric id such as 6 comes back as "6".
    const Case cases[] = {
        {R"([{"id":"5","text":"Welt"},{"id":"4","text":"Hallo"}])", {{"5", "Welt"}, {"4", "Hallo"}}},
        {"Here you are:\n```json\n[{\"id\": 6, \"text\": \"Nochmal\"}]\n```", {{"6", "Nochmal"}}},
        // Another chunk's identifier, a missing text, a number for text, no id: dropped.
        {R"([{"id":"1","text":"x"},{"id":"4"},{"id":"5","text":3},{"text":"y"},"z",{"id":"6","text":"ok"}])", {{"6", "ok"}}},
        {"[]", {}},
    };
    for (const auto& c : cases) {
        auto parsed = parseTranslationReply(c.reply, chunk);
        ASSERT_TRUE(parsed) << c.reply;
        std::vector<std::pair<std::string, std::string>> got;
        for (const auto& a : *parsed)
            got.emplace_back(a.id, a.text);
        EXPECT_EQ(got, c.answers) << c.reply;
    }
    // An empty array is a valid reply with no answers, while these must fail: no array, one cut
    // off, an object, and brackets in the wrong order.
    for (const char* broken : {"Sorry, I can't help with that.", "[{\"id\": \"4\", \"text\": ", "{\"4\": \"Hallo\"}", "]["})
        EXPECT_FALSE(parseTranslationReply(broken, chunk)) << broken;
}
