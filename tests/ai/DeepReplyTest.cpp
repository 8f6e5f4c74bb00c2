// Answers nested deeper than any real reply are refused the way a broken answer is, rather
// than overflowing the stack when the answer is copied or written back.

#include "AIClientFixture.h"
#include "DeepInput.h"

using namespace vimek;
using namespace vimek::test;

namespace {

TEST_F(AIClientFixture, DeeplyNestedOneShotAnswersAreRefusedAsNotJSON)
{
    const std::string deep = nestedArrays(10000);
    struct Case {
        const char* format;
        std::string body;
    };
    const std::vector<Case> cases = {
        {"openai", R"({"choices":[{"message":{"content":"hi","x":)" + deep + "}}]}"},
        {"anthropic", R"({"content":[{"type":"text","text":"hi","x":)" + deep + "}]}"},
    };
    for (const auto& c : cases) {
        provider.enqueue(FakeReply::text(200, "application/json", c.body));
        auto reply = complete(config(c.format), question());
        ASSERT_FALSE(reply) << c.format;
        EXPECT_EQ(reply.error().message, "The provider's answer isn't JSON. Check the base URL in Settings › AI.");
    }
}

TEST_F(AIClientFixture, AReplyAsDeepAsARealOneStillReads)
{
    const std::string nested = nestedArrays(100);
    provider.enqueue(FakeReply::text(200, "application/json",
        R"({"choices":[{"message":{"content":"hi","x":)" + nested + "}}]}"));
    auto reply = complete(config("openai"), question());
    ASSERT_TRUE(reply) << reply.error().message;
    EXPECT_EQ(reply->text, "hi");
}

TEST_F(AIClientFixture, ADeeplyNestedStreamedBlockIsPassedOverLikeABrokenEvent)
{
    // 10,000 levels: twenty kilobytes, far inside the limit of one event line.
    const std::string start = R"({"type":"content_block_start","index":0,"content_block":{"x":)" + nestedArrays(10000) + "}}";
    provider.enqueue(FakeReply::events({sseEvent(start),
        sseEvent(R"({"type":"content_block_delta","index":0,"delta":{"type":"text_delta","text":"after"}})"),
        sseEvent(R"({"type":"message_delta","delta":{"stop_reason":"end_turn"}})")}));
    auto reply = stream(config("anthropic"), question());
    ASSERT_TRUE(reply) << reply.error().message;
    EXPECT_EQ(reply->text, "after");
    EXPECT_EQ(reply->stop, "end_turn");
}

} // namespace
