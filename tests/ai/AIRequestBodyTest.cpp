/*
 * Checks the path and JSON body that AIClient::buildBody makes from a config, a system prompt,
 * turns and tools, with no server or main loop involved. The helpers build the inputs, and the
 * shared calls and results go through both the Anthropic and the OpenAI-style tests, so the same
 * turns can be compared in the two wire formats. Expected messages are parsed from JSON text, so
 * whitespace in them does not count but the order of array entries does.
 */
#include "ai/AIClient.h"

#include <gtest/gtest.h>

using namespace vimek;
using json::Json;

namespace {

// The model must not be empty, because buildBody refuses a config without one.
AIConfig configFor(const std::string& format, int maxTokens = 2048)
{
    AIConfig c;
    c.format = format;
    c.model = "m";
    c.maxTokens = maxTokens;
    return c;
}

AITurn assistant(std::string text, std::vector<AIToolCall> calls = {})
{
    AITurn t;
    t.role = "assistant";
    t.text = std::move(text);
    t.calls = std::move(calls);
    return t;
}

AITurn results(std::vector<AIResult> list)
{
    AITurn t;
    t.results = std::move(list);
    // A trap: neither format's expected messages contain this text, so a builder that sent the
    // text of a turn holding results would fail the comparison.
    t.text = "not sent";
    return t;
}

// The second call has an empty argument object, which has to come out as {} in one format and as
// the string "{}" in the other, not as null or a missing key.
const std::vector<AIToolCall> twoCalls = {{"c1", "click", {{"ref", "e1"}}}, {"c2", "scroll", Json::object()}};
// The image sits in the middle result so that its place in the output shows. No call has the id
// c3, yet its result is expected to be passed on as well.
const std::vector<AIResult> threeResults = {{"c1", "clicked", std::nullopt}, {"c2", "shot", "QUJD"}, {"c3", "done", std::nullopt}};

TEST(AIRequestBody, MaxTokensNeverFallsBelowSixteenThousandInTheAnthropicFormat)
{
    // Below, at and just above the floor: 2048 is raised to 16000, 16000 stays, and 16001 is sent
    // unchanged.
    for (auto [configured, sent] : {std::pair{2048, 16000}, {16000, 16000}, {16001, 16001}}) {
        auto built = AIClient::buildBody(configFor("anthropic", configured), "", {}, {});
        ASSERT_TRUE(built);
        EXPECT_EQ(built->path, "/messages");
        EXPECT_EQ(built->body["max_tokens"], sent);
        // An empty system prompt is still sent as an empty string, while an empty tool list leaves
        // the key out altogether.
        EXPECT_EQ(built->body["system"], "");
        EXPECT_FALSE(built->body.contains("tools"));
    }
    auto openai = AIClient::buildBody(configFor("openai", 50000), "", {}, {});
    ASSERT_TRUE(openai);
    EXPECT_EQ(openai->path, "/chat/completions");
    // Even the 50000 set above does not reach the body under this key.
    EXPECT_FALSE(openai->body.contains("max_tokens"));
    EXPECT_EQ(openai->body["messages"], Json::parse(R"([{"role":"system","content":""}])"));
}

TEST(AIRequestBody, EmptyModelIsRefused)
{
    AIConfig c = configFor("openai");
    c.model.clear();
    auto built = AIClient::buildBody(c, "", {}, {});
    ASSERT_FALSE(built);
    EXPECT_EQ(built.error().message, "Choose a model in Settings › AI.");
}

TEST(AIRequestBody, AnthropicTurnsBecomeBlocks)
{
    // This turn has text, calls and raw blocks. Only the raw block is expected in the output, so
    // raw takes the place of the other two.
    AITurn replayed = assistant("ignored", twoCalls);
    replayed.raw = std::vector<Json>{Json{{"type", "thinking"}, {"thinking", "t"}, {"signature", "s"}}};
    AITurn emptyRaw = assistant("", twoCalls);
    // A raw list that is present but empty does not count as a replay: the blocks are built from
    // the calls again. The empty text adds no text block.
    emptyRaw.raw = std::vector<Json>{};
    Json tool = {{"name", "click"}, {"description", "Clicks"}, {"schema", {{"type", "object"}}}};
    auto built = AIClient::buildBody(configFor("anthropic"), "sys", {replayed, emptyRaw, results(threeResults), AITurn{"user", "hi"}}, {tool});
    ASSERT_TRUE(built);
    const Json& messages = built->body["messages"];
    EXPECT_EQ(messages[0], Json::parse(R"({"role":"assistant","content":[{"type":"thinking","thinking":"t","signature":"s"}]})"));
    EXPECT_EQ(messages[1], Json::parse(R"({"role":"assistant","content":[
        {"type":"tool_use","id":"c1","name":"click","input":{"ref":"e1"}},
        {"type":"tool_use","id":"c2","name":"scroll","input":{}}]})"));
    // All results share one user message, in their given order, and the image follows the text
    // inside the block of its own call.
    EXPECT_EQ(messages[2], Json::parse(R"({"role":"user","content":[
        {"type":"tool_result","tool_use_id":"c1","content":[{"type":"text","text":"clicked"}]},
        {"type":"tool_result","tool_use_id":"c2","content":[{"type":"text","text":"shot"},
            {"type":"image","source":{"type":"base64","media_type":"image/jpeg","data":"QUJD"}}]},
        {"type":"tool_result","tool_use_id":"c3","content":[{"type":"text","text":"done"}]}]})"));
    EXPECT_EQ(messages[3], Json::parse(R"({"role":"user","content":"hi"})"));
    EXPECT_EQ(built->body["tools"], Json::parse(R"([{"name":"click","description":"Clicks","input_schema":{"type":"object"}}])"));
}

TEST(AIRequestBody, OpenAITurnsBecomeMessages)
{
    AITurn withRaw = assistant("", twoCalls);
    // The raw block leaves no trace in this format: the message is built from the text and calls.
    withRaw.raw = std::vector<Json>{Json{{"type", "text"}}};
    Json tool = {{"name", "click"}, {"description", "Clicks"}, {"schema", {{"type", "object"}}}};
    // The format here is neither "anthropic" nor "openai", and it still gets the OpenAI shape.
    auto built = AIClient::buildBody(configFor("chat"), "sys", {withRaw, results(threeResults)}, {tool});
    ASSERT_TRUE(built);
    // Arguments travel as JSON text, so {"ref":"e1"} becomes a string. The image of c2 is taken
    // out of its tool message and follows in a user message after the last result, so nothing
    // comes between the tool messages.
    EXPECT_EQ(built->body["messages"], Json::parse(R"([
        {"role":"system","content":"sys"},
        {"role":"assistant","content":"","tool_calls":[
            {"id":"c1","type":"function","function":{"name":"click","arguments":"{\"ref\":\"e1\"}"}},
            {"id":"c2","type":"function","function":{"name":"scroll","arguments":"{}"}}]},
        {"role":"tool","tool_call_id":"c1","content":"clicked"},
        {"role":"tool","tool_call_id":"c2","content":"shot"},
        {"role":"tool","tool_call_id":"c3","content":"done"},
        {"role":"user","content":[{"type":"text","text":"Screenshot of the current tab:"},
            {"type":"image_url","image_url":{"url":"data:image/jpeg;base64,QUJD"}}]}])"));
    EXPECT_EQ(built->body["tools"],
        Json::parse(R"([{"type":"function","function":{"name":"click","description":"Clicks","parameters":{"type":"object"}}}])"));
}

} // namespace
