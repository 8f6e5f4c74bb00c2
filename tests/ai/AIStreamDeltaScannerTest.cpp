/*
 * Holds the fast reader of stream events to the behaviour of the general JSON parser. The first
 * test runs a table of payloads through one scanner and, for each it accepts, compares the pieces
 * with a hand-written result and with what the parser yields. The second feeds whole streams to an
 * accumulator twice, once as they are and once rewritten so that the scanner refuses them, and
 * expects equal replies. Both rest on one rule: a refusal is acceptable because the parser takes
 * over, but a wrong reading is a failure.
 */
#include "ai/AIStreamAccumulator.h"
#include "ai/AIStreamDeltaScanner.h"

#include <gtest/gtest.h>

#include <optional>

using namespace vimek;
using json::Json;

namespace {

using Format = AIStreamAccumulator::Format;

// One event reduced to the members the two readers are compared on. An empty optional means that a
// member was absent or null, which differs from a present empty string: "text":"" reads as "",
// while "content":null reads as none.
struct Reading {
    std::optional<std::string> text, thinking, signature, partialJSON, stop;
    int index = 0;
    friend bool operator==(const Reading&, const Reading&) = default;
};

// Must stand before the printer for Reading, which finds it by ordinary lookup: argument-dependent
// lookup for a std::optional searches namespace std, not this one. The quotes keep an empty string
// apart from none in failure output.
std::ostream& operator<<(std::ostream& os, const std::optional<std::string>& value)
{
    return os << (value ? "\"" + *value + "\"" : std::string("none"));
}

std::ostream& operator<<(std::ostream& os, const Reading& r)
{
    return os << "{text " << r.text << ", thinking " << r.thinking << ", signature " << r.signature << ", partial "
              << r.partialJSON << ", stop " << r.stop << ", index " << r.index << "}";
}

std::optional<std::string> stringAt(const Json& object, const char* key)
{
    // The test for an object comes first because delta itself may be null. A member that isn't a
    // string reads as not given, which is how a null content or finish_reason ends up as none.
    if (!object.is_object() || !object.contains(key) || !object[key].is_string())
        return std::nullopt;
    return object[key].get<std::string>();
}

// What the general parser makes of the same event, member by member.
Reading generalReading(Format format, const std::string& payload)
{
    Json event = Json::parse(payload);
    Reading r;
    if (format == Format::OpenAI) {
        // With an empty choices list, as in a chunk that carries just the usage, an empty object
        // stands in and every member reads as none.
        const Json& choice = event["choices"].empty() ? Json::object() : event["choices"][0];
        r.text = stringAt(choice.value("delta", Json::object()), "content");
        r.stop = stringAt(choice, "finish_reason");
        return r;
    }
    // An Anthropic stop reason comes in a message_delta event, which the scanner refuses, so stop
    // stays unset here and has to be unset in the scanner too.
    const Json delta = event.value("delta", Json::object());
    r.text = stringAt(delta, "text");
    r.thinking = stringAt(delta, "thinking");
    r.signature = stringAt(delta, "signature");
    r.partialJSON = stringAt(delta, "partial_json");
    r.index = event.contains("index") && event["index"].is_number_integer() ? event["index"].get<int>() : 0;
    return r;
}

Reading scannerReading(const AIStreamDeltaScanner& s)
{
    // The values are copied, so a Reading keeps its contents when the same scanner goes on to the
    // next payload. The present flag decides, not the value, so an empty but present piece still
    // counts.
    auto value = [](const AIStreamDeltaScanner::Piece& p) { return p.present ? std::optional(p.value) : std::nullopt; };
    return Reading{value(s.text), value(s.thinking), value(s.signature), value(s.partialJSON), value(s.stop), s.index};
}

struct ScanCase {
    const char* name;
    Format format;
    std::string payload;
    bool taken; // the scanner reads it (otherwise it steps aside)
    // A row names just the members that should be set; the others default to none and index to 0,
    // so a stray piece fails the comparison.
    Reading expected; // when taken
};

} // namespace

// Whatever the scanner reads it must read as the general parser does; anything else, valid
// or not, it leaves to the general parser.
TEST(AIStreamDeltaScanner, ReadsCommonEventsAsTheParserDoesOrStepsAside)
{
    const Format openAI = Format::OpenAI;
    const Format anthropic = Format::Anthropic;
    const ScanCase cases[] = {
        {"openai plain", openAI, R"({"choices":[{"delta":{"content":"Hi"}}]})", true, {.text = "Hi"}},
        {"openai as sent by hosted providers", openAI,
         R"({"id":"chatcmpl-1","object":"chat.completion.chunk","created":1694268190,"model":"m","system_fingerprint":"fp_4",)"
         R"("choices":[{"index":0,"delta":{"role":"assistant","content":"Yes"},"logprobs":null,"finish_reason":null}],"usage":null})",
         true, {.text = "Yes"}},
        {"openai finish", openAI, R"({"choices":[{"delta":{},"finish_reason":"stop"}]})", true, {.stop = "stop"}},
        {"openai null content", openAI, R"({"choices":[{"delta":{"content":null,"tool_calls":null}}]})", true, {}},
        {"openai escapes", openAI, R"({"choices":[{"delta":{"content":"a\"b\\c\/d\n\t\b\f\r"}}]})", true,
         {.text = "a\"b\\c/d\n\t\b\f\r"}},
        {"openai unicode escapes", openAI, R"({"choices":[{"delta":{"content":"caf\u00e9 \u4E2D \u0000."}}]})", true,
         {.text = std::string("caf\xC3\xA9 \xE4\xB8\xAD \0.", 12)}},
        {"openai surrogate pair", openAI, R"({"choices":[{"delta":{"content":"\ud83d\ude00!"}}]})", true,
         {.text = "\xF0\x9F\x98\x80!"}},
        {"openai raw UTF-8", openAI, "{\"choices\":[{\"delta\":{\"content\":\"caf\xC3\xA9 \xF0\x9F\x98\x80\"}}]}", true,
         {.text = "caf\xC3\xA9 \xF0\x9F\x98\x80"}},
        {"openai spaces everywhere", openAI, " { \"choices\" : [ { \"delta\" : { \"content\" : \"x\" } } ] } ", true,
         {.text = "x"}},
        {"openai no choices", openAI, R"({"choices":[],"usage":{"total_tokens":12}})", true, {}},
        {"openai second choice ignored", openAI,
         R"({"choices":[{"delta":{"content":"one"}},{"delta":{"content":"two"}}]})", true, {.text = "one"}},
        {"openai skipped values of every kind", openAI,
         R"({"x":[1,-0,2.5e-3,1E+2,true,false,null,{"a":[[]],"b":{}}],"choices":[{"delta":{"content":"k"}}]})", true,
         {.text = "k"}},
        {"openai tool call", openAI, R"({"choices":[{"delta":{"tool_calls":[{"index":0,"id":"c"}]}}]})", false, {}},
        {"openai error", openAI, R"({"error":{"message":"no"}})", false, {}},
        {"openai null error", openAI, R"({"error":null,"choices":[{"delta":{"content":"x"}}]})", false, {}},
        {"openai choices not a list", openAI, R"({"choices":{"delta":{"content":"x"}}})", false, {}},
        {"openai content twice", openAI, R"({"choices":[{"delta":{"content":"a","content":"b"}}]})", false, {}},
        {"openai lone high surrogate", openAI, R"({"choices":[{"delta":{"content":"\ud83d"}}]})", false, {}},
        {"openai lone low surrogate", openAI, R"({"choices":[{"delta":{"content":"\ude00"}}]})", false, {}},
        {"openai high surrogate then letter", openAI, R"({"choices":[{"delta":{"content":"\ud83dx"}}]})", false, {}},
        {"openai bad escape", openAI, R"({"choices":[{"delta":{"content":"\x41"}}]})", false, {}},
        {"openai short unicode escape", openAI, R"({"choices":[{"delta":{"content":"\u12"}}]})", false, {}},
        {"openai bad UTF-8", openAI, "{\"choices\":[{\"delta\":{\"content\":\"\xC3\x28\"}}]}", false, {}},
        {"openai raw line break", openAI, "{\"choices\":[{\"delta\":{\"content\":\"a\nb\"}}]}", false, {}},
        {"openai bad number elsewhere", openAI, R"({"created":01,"choices":[{"delta":{"content":"x"}}]})", false, {}},
        {"openai cut short", openAI, R"({"choices":[{"delta":{"content":"x"}})", false, {}},
        {"openai text after", openAI, R"({"choices":[]} {})", false, {}},
        {"openai not an object", openAI, R"(["choices"])", false, {}},
        {"anthropic text", anthropic, R"({"type":"content_block_delta","index":1,"delta":{"type":"text_delta","text":"Hi"}})",
         true, {.text = "Hi", .index = 1}},
        {"anthropic thinking", anthropic,
         R"({"type":"content_block_delta","index":0,"delta":{"type":"thinking_delta","thinking":"hm \u2014 ok"}})", true,
         {.thinking = "hm \xE2\x80\x94 ok"}},
        {"anthropic signature", anthropic,
         R"({"type":"content_block_delta","index":0,"delta":{"type":"signature_delta","signature":"EqQB"}})", true,
         {.signature = "EqQB"}},
        {"anthropic tool input", anthropic,
         R"({"type":"content_block_delta","index":3,"delta":{"type":"input_json_delta","partial_json":"{\"a\":"}})", true,
         {.partialJSON = "{\"a\":", .index = 3}},
        {"anthropic type last, no index", anthropic, R"({"delta":{"text":"\ud83d\ude00"},"type":"content_block_delta"})",
         true, {.text = "\xF0\x9F\x98\x80"}},
        {"anthropic negative index", anthropic, R"({"type":"content_block_delta","index":-2,"delta":{"text":""}})", true,
         {.text = "", .index = -2}},
        {"anthropic block start", anthropic, R"({"type":"content_block_start","index":0,"content_block":{"type":"text"}})",
         false, {}},
        {"anthropic stop reason", anthropic, R"({"type":"message_delta","delta":{"stop_reason":"end_turn"}})", false, {}},
        {"anthropic error", anthropic, R"({"type":"error","error":{"message":"Overloaded"}})", false, {}},
        {"anthropic fractional index", anthropic, R"({"type":"content_block_delta","index":1.0,"delta":{"text":"x"}})",
         false, {}},
        {"anthropic huge index", anthropic, R"({"type":"content_block_delta","index":99999999999,"delta":{"text":"x"}})",
         false, {}},
        {"anthropic null text", anthropic, R"({"type":"content_block_delta","index":0,"delta":{"text":null}})", false, {}},
        {"anthropic type twice", anthropic,
         R"({"type":"content_block_delta","type":"content_block_delta","delta":{"text":"x"}})", false, {}},
        {"anthropic no delta", anthropic, R"({"type":"content_block_delta","index":0})", false, {}},
        {"anthropic lone surrogate", anthropic, R"({"type":"content_block_delta","delta":{"text":"\udc00"}})", false, {}},
    };
    // One scanner serves all rows, so each scan has to clear what the last one left. "openai
    // finish" leaves a stop that "openai null content" must not show, and the tool input row
    // leaves index 3 where the next row, which has no index, expects 0.
    AIStreamDeltaScanner scanner;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool taken = c.format == Format::OpenAI ? scanner.scanOpenAI(c.payload) : scanner.scanAnthropic(c.payload);
        ASSERT_EQ(taken, c.taken);
        // After a refusal the pieces are not looked at, since the event is left to the parser.
        if (!taken)
            continue;
        // The table catches a mistake that both readers share, and the parser catches a mistake in
        // the table.
        EXPECT_EQ(scannerReading(scanner), c.expected);
        EXPECT_EQ(scannerReading(scanner), generalReading(c.format, c.payload));
    }
}

namespace {

struct Fed {
    std::vector<std::string> texts;
    AIReply reply;
};

Fed feed(Format format, const std::vector<std::string>& payloads)
{
    AIStreamAccumulator accumulator(format);
    Fed fed;
    for (const auto& payload : payloads) {
        auto step = accumulator.feedLine("data: " + payload);
        // EXPECT and not ASSERT, because ASSERT can return only from a function without a result.
        // That is why step is tested again before it is read.
        EXPECT_TRUE(step) << payload;
        if (step && step->text)
            fed.texts.emplace_back(*step->text);
    }
    fed.reply = accumulator.finish();
    return fed;
}

// The same event written so that the scanner steps aside while its meaning stays the same:
// a null "error" in an OpenAI chunk, the "type" given twice in an Anthropic event.
std::string declined(Format format, const std::string& payload)
{
    // The payload must begin with a brace and have a member right after it: {"choices":[]} becomes
    // {"error":null,"choices":[]}, while an empty object would be left with a stray comma. An
    // Anthropic payload must already be a content_block_delta, or the added type would change its
    // meaning.
    std::string extra = format == Format::OpenAI ? R"("error":null,)" : R"("type":"content_block_delta",)";
    return "{" + extra + payload.substr(1);
}

} // namespace

TEST(AIStreamDeltaScanner, ScannedAndParsedStreamsGiveTheSameReply)
{
    // The third payload mixes raw UTF-8 bytes with escapes in one string, and the last carries a
    // finish reason beside a null content.
    const std::vector<std::string> openAI = {
        R"({"choices":[{"delta":{"role":"assistant","content":""}}]})",
        R"({"choices":[{"delta":{"content":"caf\u00e9 \"quoted\"\n"}}]})",
        "{\"choices\":[{\"delta\":{\"content\":\"\xE4\xB8\xAD\\ud83d\\ude00\"}}]}",
        R"({"choices":[{"delta":{"content":null},"finish_reason":"length"}]})",
    };
    const std::vector<std::string> anthropic = {
        R"({"type":"content_block_delta","index":0,"delta":{"type":"thinking_delta","thinking":"Let \u2019s"}})",
        R"({"type":"content_block_delta","index":0,"delta":{"type":"signature_delta","signature":"sig"}})",
        R"({"type":"content_block_delta","index":1,"delta":{"type":"text_delta","text":"One \ud83d\ude00"}})",
        R"({"type":"content_block_delta","index":1,"delta":{"type":"text_delta","text":""}})",
        R"({"type":"content_block_delta","index":1,"delta":{"type":"text_delta","text":"\ttwo\\"}})",
    };
    for (auto [format, payloads] : {std::pair{Format::OpenAI, openAI}, std::pair{Format::Anthropic, anthropic}}) {
        std::vector<std::string> general;
        AIStreamDeltaScanner scanner;
        for (const auto& payload : payloads) {
            std::string other = declined(format, payload);
            bool scanned = format == Format::OpenAI ? scanner.scanOpenAI(other) : scanner.scanAnthropic(other);
            // Without this check both feeds might take the same route, and comparing them would
            // prove nothing.
            ASSERT_FALSE(scanned) << other;
            general.push_back(other);
        }
        Fed fast = feed(format, payloads);
        Fed slow = feed(format, general);
        EXPECT_EQ(fast.texts, slow.texts);
        EXPECT_EQ(fast.reply.text, slow.reply.text);
        EXPECT_EQ(fast.reply.stop, slow.reply.stop);
        EXPECT_EQ(fast.reply.raw, slow.reply.raw);
        // Two empty replies would be equal as well.
        EXPECT_FALSE(fast.reply.text.empty());
    }
}
