/*
 * Runs whole streamed answers through the client against a fake provider, and checks both the
 * final reply and the text handed out on the way. The usual test queues a FakeReply, starts a
 * stream and compares the result. The tests on what may follow an error or a cancel call
 * client.stream directly and pump the main loop themselves, so that they can act between batches.
 * The clock moves when a test advances it, which makes the batches predictable. The last test
 * works on the block helpers alone, with no provider.
 */
#include "AIClientFixture.h"

#include "ai/AIStreamAccumulator.h"

using namespace vimek;
using namespace vimek::test;
using json::Json;

namespace {

struct StreamCase {
    const char* name;
    const char* format;
    std::vector<std::string> pieces; // as written by the provider
    std::string text;
    std::string stop;
    // An empty id stands for one the stream didn't give, so its value can't be fixed in the table.
    Json calls; // [[id, name, args]]
    // Set in the Anthropic rows and empty in the OpenAI ones. An id of "*" marks a generated one.
    std::optional<Json> raw;
};

// GoogleTest finds this by argument-dependent lookup; without it a failing row would be shown as
// raw bytes.
void PrintTo(const StreamCase& c, std::ostream* os)
{
    *os << c.name;
}

// AIClientFixture already is a test fixture, so just the parameter interface is added;
// TestWithParam would bring in a second Test base.
struct AIStreamTable : AIClientFixture, ::testing::WithParamInterface<StreamCase> {};

TEST_P(AIStreamTable, ReplyAndBatchesMatchTheStream)
{
    const auto& c = GetParam();
    provider.enqueue(FakeReply::events(c.pieces));
    auto reply = stream(config(c.format), question());
    ASSERT_TRUE(reply) << reply.error().message;
    EXPECT_EQ(reply->text, c.text);
    EXPECT_EQ(reply->stop, c.stop);
    ASSERT_EQ(reply->calls.size(), c.calls.size());
    for (std::size_t i = 0; i < reply->calls.size(); ++i) {
        if (!c.calls[i][0].get<std::string>().empty()) {
            EXPECT_EQ(reply->calls[i].id, c.calls[i][0]);
        }
        EXPECT_EQ(reply->calls[i].name, c.calls[i][1]);
        EXPECT_EQ(reply->calls[i].args, c.calls[i][2]);
    }
    EXPECT_EQ(reply->raw.has_value(), c.raw.has_value());
    if (reply->raw && c.raw) {
        Json raw = *reply->raw;
        // Generated ids differ per run; the call id and the block id must agree.
        for (std::size_t i = 0; i < raw.size(); ++i) {
            if (raw[i].value("type", "") == "tool_use" && (*c.raw)[i]["id"] == "*") {
                // The call is looked up by its tool name, so the tools in a row with a generated
                // id need distinct names. Once the ids agree, "*" takes the place of the real one
                // and the whole of raw can be compared in one step.
                EXPECT_EQ(raw[i]["id"], std::find_if(reply->calls.begin(), reply->calls.end(), [&](const auto& call) {
                    return call.name == raw[i]["name"];
                })->id);
                raw[i]["id"] = "*";
            }
        }
        EXPECT_EQ(raw, *c.raw);
    }
    // The clock stands still, so the first piece goes out at once and the rest together
    // at the end; nothing is lost or reordered between batches.
    std::string joined;
    for (const auto& batch : batches)
        joined += batch;
    EXPECT_EQ(joined, c.text);
    if (!c.text.empty()) {
        ASSERT_GE(batches.size(), 1u);
        // When "Hello" and " world" arrive as two events, they make two batches; an answer in a
        // single event makes one.
        EXPECT_LE(batches.size(), 2u);
    }
    EXPECT_EQ(provider.requests().at(0).json()["stream"], true);
}

const Json textDelta(int index, const std::string& text)
{
    return {{"type", "content_block_delta"}, {"index", index}, {"delta", {{"type", "text_delta"}, {"text", text}}}};
}

// The whole stream cut every `size` bytes, so pieces end inside escapes, inside
// characters of several bytes and between "\r" and "\n".
std::vector<std::string> cutEvery(std::size_t size, const std::string& all)
{
    std::vector<std::string> pieces;
    // The last piece is shorter when size doesn't divide the length, as substr stops at the end: 7
    // bytes cut by 3 give 3, 3 and 1. An empty stream gives no pieces, and size must be above 0 or
    // the loop wouldn't end.
    for (std::size_t at = 0; at < all.size(); at += size)
        pieces.push_back(all.substr(at, size));
    return pieces;
}

// In the first row \r ends one piece and \n opens the next, which must count as one line end, and
// the padded [DONE] stops reading, so "after done" is ignored. "[DONE] trailing" is no such end,
// and data that isn't a JSON object is skipped, so "A" and "B" still join. A tool fragment without
// an index joins call 0, absent arguments give {}, and a later null finish_reason doesn't undo
// "tool_calls". Interleaved Anthropic fragments find their block by index; index 7, which was not
// opened, is dropped.
INSTANTIATE_TEST_SUITE_P(Table, AIStreamTable,
    ::testing::Values(
        StreamCase{"openai_split_mid_line_with_crlf", "openai",
            {"data: {\"choices\":[{\"delta\":{\"content\":\"Hel", "lo\"}}]}\r", "\n\r\n: keep-alive\r\n",
                "data:{\"choices\":[{\"delta\":{\"content\":\" world\"},\"finish_reason\":\"stop\"}]}\r\n\r\n",
                "data:  [DONE]  \r\n", sseEvent(R"({"choices":[{"delta":{"content":"after done"}}]})")},
            "Hello world", "stop", Json::array(), std::nullopt},
        StreamCase{"openai_ends_without_done", "openai",
            {sseEvent(R"({"choices":[{"delta":{"content":"A"}}]})"), sseEvent("[DONE] trailing"), sseEvent("not json"), sseEvent("[1,2]"),
                sseEvent(R"({"choices":[{"delta":{"content":"B"}}]})")},
            "AB", "", Json::array(), std::nullopt},
        StreamCase{"openai_tool_call_fragments_merge", "openai",
            {sseEvent(R"({"choices":[{"delta":{"tool_calls":[{"index":0,"id":"call_1","function":{"name":"open","arguments":""}}]}}]})"),
                sseEvent(R"({"choices":[{"delta":{"tool_calls":[{"function":{"arguments":"{\"url\":"}}]}}]})"),
                sseEvent(R"({"choices":[{"delta":{"tool_calls":[{"index":0,"function":{"arguments":"\"https://a.test\"}"}}]}}]})"),
                sseEvent(R"({"choices":[{"delta":{"tool_calls":[{"index":1,"id":"call_2","function":{"name":"close"}}]},"finish_reason":"tool_calls"}]})"),
                sseEvent(R"({"choices":[{"delta":{},"finish_reason":null}]})"), sseEvent("[DONE]")},
            "", "tool_calls", Json::parse(R"([["call_1","open",{"url":"https://a.test"}],["call_2","close",{}]])"),
            std::nullopt},
        StreamCase{"anthropic_text_thinking_and_tools", "anthropic",
            {"event: message_start\n" + sseEvent(R"({"type":"message_start","message":{}})"),
                sseEvent(R"({"type":"content_block_start","index":0,"content_block":{"type":"thinking","thinking":""}})"),
                sseEvent(R"({"type":"content_block_delta","index":0,"delta":{"type":"thinking_delta","thinking":"Let me "}})"),
                sseEvent(R"({"type":"content_block_delta","index":0,"delta":{"type":"thinking_delta","thinking":"see."}})"),
                sseEvent(R"({"type":"content_block_delta","index":0,"delta":{"type":"signature_delta","signature":"sig"}})"),
                sseEvent(R"({"type":"content_block_start","index":1,"content_block":{"type":"text","text":""}})"),
                sseEvent(textDelta(1, "Opening ").dump()), sseEvent(textDelta(1, "").dump()), sseEvent(textDelta(1, "two.").dump()),
                sseEvent(R"({"type":"content_block_start","index":2,"content_block":{"type":"tool_use","id":"tu_1","name":"open","input":{}}})"),
                sseEvent(R"({"type":"content_block_start","index":3,"content_block":{"type":"tool_use","name":"close"}})"),
                sseEvent(R"({"type":"content_block_delta","index":2,"delta":{"type":"input_json_delta","partial_json":"{\"a\":"}})"),
                sseEvent(R"({"type":"content_block_delta","index":3,"delta":{"type":"input_json_delta","partial_json":"{\"b\":2}"}})"),
                sseEvent(R"({"type":"content_block_delta","index":2,"delta":{"type":"input_json_delta","partial_json":"1}"}})"),
                sseEvent(R"({"type":"content_block_delta","index":7,"delta":{"type":"input_json_delta","partial_json":"lost"}})"),
                sseEvent(R"({"type":"ping"})"),
                sseEvent(R"({"type":"message_delta","delta":{"stop_reason":"tool_use"}})"), sseEvent(R"({"type":"message_stop"})")},
            "Opening two.", "tool_use", Json::parse(R"([["tu_1","open",{"a":1}],["","close",{"b":2}]])"),
            Json::parse(R"([{"type":"thinking","thinking":"Let me see.","signature":"sig"},
                {"type":"text","text":"Opening two."},
                {"type":"tool_use","id":"tu_1","name":"open","input":{"a":1}},
                {"type":"tool_use","id":"*","name":"close","input":{"b":2}}])")},
        StreamCase{"openai_escapes_cut_every_three_bytes", "openai",
            cutEvery(3, sseEvent(R"({"choices":[{"delta":{"content":"caf\u00e9 \"q\"\n"}}]})", "\r\n")
                    + sseEvent("{\"choices\":[{\"delta\":{\"content\":\"\xE4\xB8\xAD\\ud83d\\ude00\"},\"finish_reason\":\"stop\"}]}")
                    + sseEvent("[DONE]")),
            "caf\xC3\xA9 \"q\"\n\xE4\xB8\xAD\xF0\x9F\x98\x80", "stop", Json::array(), std::nullopt},
        StreamCase{"anthropic_escapes_cut_every_two_bytes", "anthropic",
            cutEvery(2, sseEvent(R"({"type":"content_block_start","index":0,"content_block":{"type":"text","text":""}})", "\r\n")
                    + sseEvent(R"({"type":"content_block_delta","index":0,"delta":{"type":"text_delta","text":"\ud83d\ude00 \\o/"}})")
                    + sseEvent("{\"type\":\"content_block_delta\",\"index\":0,\"delta\":{\"text\":\"\\tna\xC3\xAFve\"}}")
                    + sseEvent(R"({"type":"message_delta","delta":{"stop_reason":"end_turn"}})")),
            "\xF0\x9F\x98\x80 \\o/\tna\xC3\xAFve", "end_turn", Json::array(),
            Json::parse("[{\"type\":\"text\",\"text\":\"\xF0\x9F\x98\x80 \\\\o/\\tna\xC3\xAFve\"}]")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AIClientFixture, ErrorEventsFailTheStreamWithTheProvidersWords)
{
    struct Case {
        const char* format;
        std::string event;
        std::string message;
    };
    // The words come from error.message, or from error itself when that is a string; with neither,
    // a fixed sentence stands in.
    const std::vector<Case> cases = {
        {"anthropic", R"({"type":"error","error":{"type":"overloaded_error","message":"Overloaded"}})", "Overloaded"},
        {"anthropic", R"({"type":"error"})", "The provider reported an error."},
        {"openai", R"({"error":{"message":"Rate limit reached for model","code":"rate_limit"}})", "Rate limit reached for model"},
        {"openai", R"({"error":"context length exceeded"})", "context length exceeded"},
        {"openai", R"({"error":{}})", "The provider reported an error."},
    };
    for (const auto& c : cases) {
        // Text has already come through when the error arrives, and a [DONE] follows it. The
        // result must still be a failure and not a partial reply.
        const std::string first
            = std::string(c.format) == "anthropic" ? sseEvent(textDelta(0, "partial ").dump()) : sseEvent(R"({"choices":[{"delta":{"content":"partial "}}]})");
        provider.enqueue(FakeReply::events({first, sseEvent(c.event), sseEvent("[DONE]")}));
        auto reply = stream(config(c.format), question());
        ASSERT_FALSE(reply) << c.event;
        EXPECT_EQ(reply.error().message, c.message);
    }
}

TEST_F(AIClientFixture, OverlongEventLineStopsTheStream)
{
    // The content alone is as long as the limit, so the JSON around it takes the line over. The
    // event is otherwise well formed, which leaves its length as the one reason to refuse it.
    std::string huge = "data: {\"choices\":[{\"delta\":{\"content\":\"" + std::string(AIClient::eventLineLimit, 'x') + "\"}}]}\n";
    provider.enqueue(FakeReply::events({sseEvent(R"({"choices":[{"delta":{"content":"ok"}}]})"), huge, sseEvent("[DONE]")}));
    auto reply = stream(config(), question());
    ASSERT_FALSE(reply);
    EXPECT_EQ(reply.error().message, "The provider streamed a piece larger than 1 MB, so the answer was stopped.");
    // Text read before the long line has been handed out and isn't taken back.
    EXPECT_EQ(batches, std::vector<std::string>{"ok"});
}

TEST_F(AIClientFixture, StreamOverTheBodyLimitIsStopped)
{
    // Lines well under the line limit, but more of them than the whole limit allows.
    std::string line = sseEvent(R"({"choices":[{"delta":{"content":")" + std::string(512 * 1024, 'x') + R"("}}]})");
    // The division rounds down, so one more line passes the limit and the second is a margin: with
    // a limit of 10 and lines of 3, 10 / 3 + 2 = 5 lines make 15. The limit has to act while
    // reading, before the [DONE] at the end is reached.
    std::vector<std::string> events(AIClient::bodyLimit / line.size() + 2, line);
    events.push_back(sseEvent("[DONE]"));
    provider.enqueue(FakeReply::events(events));
    auto reply = stream(config(), question());
    ASSERT_FALSE(reply);
    EXPECT_EQ(reply.error().message, "The provider streamed more than 16 MB, so the answer was stopped.");
}

TEST_F(AIClientFixture, ConnectionDroppedMidStreamIsAnError)
{
    FakeReply drop = FakeReply::events({sseEvent(R"({"choices":[{"delta":{"content":"Half"}}]})")});
    // A stream that closes normally without [DONE] is accepted in the table above. A dropped
    // connection is different, and "Half" must not pass for a full answer.
    drop.ending = FakeReply::Ending::Drop;
    provider.enqueue(drop);
    auto reply = stream(config(), question());
    ASSERT_FALSE(reply);
    EXPECT_TRUE(reply.error().message.starts_with("Couldn't reach the provider: ")) << reply.error().message;
}

TEST_F(AIClientFixture, DefaultStreamsOfTheFakeEchoInBothFormats)
{
    for (const char* format : {"anthropic", "openai"}) {
        // Nothing is queued, so the fake answers with a stream of its own that echoes the
        // question.
        auto reply = stream(config(format), question("one two three"));
        ASSERT_TRUE(reply) << reply.error().message;
        EXPECT_EQ(reply->text, "You said: one two three");
        EXPECT_EQ(reply->stop, std::string(format) == "anthropic" ? "end_turn" : "stop");
    }
}

TEST_F(AIClientFixture, NothingArrivesAfterAnErrorOrACancel)
{
    // "A" goes out at once and "B" waits for its batch; the error (or the cancel) comes
    // before that batch is due, and then neither "B" nor anything else may follow.
    const std::vector<std::string> pieces = {sseEvent(R"({"choices":[{"delta":{"content":"A"}}]})")
        + sseEvent(R"({"choices":[{"delta":{"content":"B"}}]})") + sseEvent(R"({"error":{"message":"boom"}})")};
    provider.enqueue(FakeReply::events(pieces));
    // The caller keeps the finished call's handle, as the assistant does until its next question.
    std::vector<std::string> texts;
    std::optional<Result<AIReply>> reply;
    AICall failing = client.stream(config(), "", question(), {}, [&](const std::string& text) { texts.push_back(text); },
        [&](Result<AIReply> r) { reply = std::move(r); });
    ASSERT_TRUE(pumpMainLoopUntil([&] { return reply.has_value(); }));
    ASSERT_FALSE(*reply);
    EXPECT_EQ(reply->error().message, "boom");
    // A second is enough for a waiting batch to fall due, and draining the loop then delivers
    // whatever was posted. Without both steps a late "B" would go unnoticed.
    time.advance(1);
    drainMainLoop();
    EXPECT_EQ(texts, std::vector<std::string>{"A"});
    EXPECT_EQ(time.pendingCount(), 0u) << "the batch timer outlived the error";

    FakeReply hang = FakeReply::events({sseEvent(R"({"choices":[{"delta":{"content":"A"}}]})")
        + sseEvent(R"({"choices":[{"delta":{"content":"B"}}]})")});
    // The connection stays open after the two events, so the call is still running when it is
    // cancelled.
    hang.ending = FakeReply::Ending::Hang;
    provider.enqueue(hang);
    texts.clear();
    int results = 0;
    AICall call = client.stream(config(), "", question(), {}, [&](const std::string& text) { texts.push_back(text); },
        [&](Result<AIReply>) { ++results; });
    ASSERT_TRUE(pumpMainLoopUntil([&] { return !texts.empty(); }));
    call.cancel();
    time.advance(1);
    drainMainLoop();
    EXPECT_EQ(texts, std::vector<std::string>{"A"});
    // A cancelled call gives no result, not even an error, so a caller must not wait for one.
    EXPECT_EQ(results, 0);
}

TEST_F(AIClientFixture, AReceiverThatEndsTheCallOnABatchHearsNothingMore)
{
    // The whole answer is written at once, so the lines after the first batch are read in
    // the same turn as the receiver ends the call, and must go nowhere.
    const std::string piece = sseEvent(R"({"choices":[{"delta":{"content":"A"}}]})")
        + sseEvent(R"({"choices":[{"delta":{"content":"B"}}]})") + sseEvent("[DONE]");
    struct Case {
        const char* name;
        std::function<void(AICall&)> end;
    };
    // Cancelling and letting go of the handle have to act alike. In both cases the call ends from
    // inside its own text callback, so the client has to cope with being told to stop while it is
    // still delivering a batch.
    const std::vector<Case> cases = {
        {"cancels it", [](AICall& call) { call.cancel(); }},
        {"drops its handle", [](AICall& call) { call = AICall(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        provider.enqueue(FakeReply::events({piece}));
        std::vector<std::string> texts;
        int results = 0;
        // Starts as an empty handle and is assigned next, so the callback refers to an object that
        // is already alive whenever it runs.
        AICall call;
        call = client.stream(config(), "", question(), {},
            [&](const std::string& text) {
                texts.push_back(text);
                c.end(call);
            },
            [&](Result<AIReply>) { ++results; });
        ASSERT_TRUE(pumpMainLoopUntil([&] { return !texts.empty(); }));
        time.advance(1);
        drainMainLoop();
        EXPECT_EQ(texts, std::vector<std::string>{"A"});
        EXPECT_EQ(results, 0);
        EXPECT_EQ(time.pendingCount(), 0u) << "the batch timer outlived the call";
    }
}

TEST_F(AIClientFixture, SuccessThatIsNotAnEventStreamIsAnError)
{
    // Each of these has status 200, so the status can't tell them from a real stream. The HTML row
    // is refused although one of its lines would parse as an event, and the last row has the right
    // type but carries no data line.
    const std::vector<FakeReply> replies = {
        // A web page at the base URL, even one with a line that looks like an event.
        FakeReply::text(200, "text/html", "<html>\ndata: {\"choices\":[]}\n</html>"),
        // A provider that ignored the stream flag and answered in one piece.
        FakeReply::json(200, Json::parse(R"({"choices":[{"message":{"content":"Hi"}}]})")),
        FakeReply::text(200, "text/event-stream", ""),
        FakeReply::text(200, "text/event-stream", ": keep-alive\n\nevent: ping\n\n"),
    };
    for (const auto& r : replies) {
        provider.enqueue(r);
        auto reply = stream(config(), question());
        ASSERT_FALSE(reply) << r.chunks.at(0);
        EXPECT_EQ(reply.error().message,
            "The provider's answer isn't a stream of events. Check the base URL in Settings › AI.");
        EXPECT_TRUE(batches.empty());
    }
}

TEST(AIStreamFields, AppendAndCollectWorkOnTheSharedBlocks)
{
    AIStreamBlocks blocks;
    // Appending to an index that isn't there yet creates the block, and the next call for the same
    // member joins on: "Hel" and "lo" give "Hello".
    appendStreamField("text", "Hel", blocks, 2);
    appendStreamField("text", "lo", blocks, 2);
    blocks[0] = Json{{"type", "thinking"}, {"thinking", 5}};
    appendStreamField("thinking", "hm", blocks, 0); // a non-text member starts again
    EXPECT_EQ(blocks[2], Json::parse(R"({"text":"Hello"})"));
    EXPECT_EQ(blocks[0]["thinking"], "hm");
    // The result follows the order of the keys given and leaves out a key with no block: 5 is
    // skipped, so 2 and then 0 give two blocks.
    auto collected = collectByKeys({2, 5, 0}, blocks);
    ASSERT_EQ(collected.size(), 2u);
    EXPECT_EQ(collected[0], blocks[2]);
    EXPECT_EQ(collected[1], blocks[0]);
}

} // namespace
