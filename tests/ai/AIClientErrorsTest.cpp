/*
 * Drives the client through error statuses, refused and dropped connections, oversized bodies,
 * cancellation and a session that ends under it, and checks what the caller gets to see. Most
 * tests queue replies on the fake provider, run one call to its end through the fixture, then
 * compare the error message and the number of requests. Waits between attempts are measured on the
 * fixture's manual clock. Once its queue is empty the provider echoes the question as a successful
 * answer, so one request too many would turn an expected failure into a success.
 */
#include "AIClientFixture.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include <sys/socket.h>
#include <netinet/in.h>
#include <unistd.h>

using namespace vimek;
using namespace vimek::test;
using json::Json;

namespace {

// A port on 127.0.0.1 that nobody listens on.
int closedPort()
{
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed address leaves the port at 0, which makes bind pick a free one.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    // getsockname reads the chosen port back. Closing the socket then gives the port up, so a
    // connection to it is refused.
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    // The address holds the port in network byte order.
    return ntohs(address.sin_port);
}

TEST_F(AIClientFixture, OverloadedProviderIsAskedThreeTimesThenExplained)
{
    // One failure for each attempt the client makes. A fourth attempt would find the queue empty
    // and succeed.
    for (int i = 0; i < 3; ++i)
        provider.enqueue(FakeReply::json(503, {{"error", {{"message", "busy"}}}}));
    Date start = time.now();
    auto reply = complete(config(), question());
    ASSERT_FALSE(reply);
    EXPECT_EQ(reply.error().message, "The provider is overloaded (503). Try again in a minute.");
    EXPECT_EQ(provider.requestCount(), 3u);
    // Waits of 1.5 s and then 3 s between the attempts, on the injected clock.
    EXPECT_GE(time.now().since(start), 4.5);
}

TEST_F(AIClientFixture, RetryAfterIsHonouredAndARetryCanSucceed)
{
    // Only the first answer is a refusal; the second attempt gets the provider's echo.
    FakeReply limited = FakeReply::json(429, {{"error", "slow down"}});
    limited.headers.emplace_back("retry-after", "7");
    provider.enqueue(limited);
    Date start = time.now();
    auto reply = complete(config(), question("again"));
    ASSERT_TRUE(reply) << reply.error().message;
    EXPECT_EQ(reply->text, "You said: again");
    EXPECT_EQ(provider.requestCount(), 2u);
    // The header's 7 s replace the usual first wait of 1.5 s. If both were added up, the clock
    // would show 8.5 s and break the upper bound.
    EXPECT_GE(time.now().since(start), 7.0);
    EXPECT_LT(time.now().since(start), 8.0);
}

TEST(AIClientRetry, DelayReadsRetryAfterAsPlainSecondsOnly)
{
    struct Case {
        std::optional<std::string> header;
        int attempt;
        double seconds;
    };
    // Attempts count from 0: without a usable header the wait is 1.5 s for attempt 0 and 3 s for
    // attempt 1. A number is held between 0 and 12, so "30" and "inf" give 12 and "-4" gives 0.
    // The whole header must be a number: a date, a leading space, a unit, "nan" and an empty
    // string fall back to the wait for that attempt.
    const std::vector<Case> cases = {
        {std::nullopt, 0, 1.5}, {std::nullopt, 1, 3.0}, {"2.5", 0, 2.5}, {"30", 0, 12.0}, {"inf", 1, 12.0},
        {"-4", 1, 0.0}, {"nan", 0, 1.5}, {"", 1, 3.0}, {"Wed, 21 Oct 2015 07:28:00 GMT", 0, 1.5}, {" 2", 0, 1.5},
        {"2s", 0, 1.5},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(AIClient::retryDelay(c.header, c.attempt), c.seconds) << c.header.value_or("(none)");
}

TEST_F(AIClientFixture, FailedStatusesAreWordedForTheUser)
{
    struct Case {
        FakeReply reply;
        std::string message;
    };
    // The message inside the error body is appended for 400 but not for 401. A body that isn't
    // JSON is quoted up to 300 characters: the two opening tags take 12 of them, which leaves 288
    // of the 400 x's and none of the closing tags. A redirect is reported with its target.
    std::vector<Case> cases = {
        {FakeReply::json(400, {{"error", {{"type", "invalid"}, {"message", "max_tokens is too large"}}}}),
            "The provider answered 400: max_tokens is too large"},
        {FakeReply::text(404, "text/html", "<html><body>" + std::string(400, 'x') + "</body></html>"),
            "The provider doesn't know that model or address (404). Pick another model in Settings › AI. <html><body>"
                + std::string(300 - 12, 'x')},
        {FakeReply::json(401, {{"error", "bad key"}}), "The provider didn't accept the key (401). Check it in Settings › AI."},
        {FakeReply::redirect(301, "https://elsewhere.test/v1/chat/completions"),
            "The provider answered 301: Moved to https://elsewhere.test/v1/chat/completions"},
    };
    for (auto& c : cases) {
        // Resets the provider between cases, so that the request count below covers one call only.
        provider.clear();
        provider.enqueue(c.reply);
        auto reply = complete(config(), question());
        ASSERT_FALSE(reply);
        EXPECT_EQ(reply.error().message, c.message);
        // Neither a client error nor a redirect is tried again or followed.
        EXPECT_EQ(provider.requestCount(), 1u) << c.message;
    }
}

TEST_F(AIClientFixture, RefusedLocalConnectionNamesTheLocalServer)
{
    AIConfig cfg = config();
    // The message quotes the base URL, so the port has to be fixed here and reused in both
    // expectations.
    cfg.baseURL = "http://127.0.0.1:" + std::to_string(closedPort()) + "/v1";
    auto reply = complete(cfg, question());
    ASSERT_FALSE(reply);
    EXPECT_EQ(reply.error().message, "Couldn't reach the model on this computer at " + cfg.baseURL + ". Is Ollama running?");

    // Only the provider id changes, and with it the program named in the hint. The first call,
    // with the id "custom", gets the general one.
    cfg.provider = "lmstudio";
    reply = complete(cfg, question());
    ASSERT_FALSE(reply);
    EXPECT_EQ(
        reply.error().message, "Couldn't reach the model on this computer at " + cfg.baseURL + ". Is LM Studio's server running?");
}

TEST_F(AIClientFixture, DroppedConnectionsAreRetriedThenReported)
{
    for (int i = 0; i < 3; ++i) {
        FakeReply drop;
        // The connection closes before any status line, so there is no HTTP status to word; the
        // client still counts this as worth another attempt.
        drop.ending = FakeReply::Ending::DropBeforeHead;
        provider.enqueue(drop);
    }
    auto reply = complete(config(), question());
    ASSERT_FALSE(reply);
    // Only the start is compared, because the rest is the transport's own description of the
    // failure.
    EXPECT_TRUE(reply.error().message.starts_with("Couldn't reach the provider: ")) << reply.error().message;
    EXPECT_EQ(provider.requestCount(), 3u);
}

TEST_F(AIClientFixture, SuccessThatIsNotJSONIsAnError)
{
    // The status alone doesn't make a success: a web page served with 200 is what a wrong base URL
    // typically gives.
    provider.enqueue(FakeReply::text(200, "text/html", "<html>Welcome to my blog</html>"));
    auto reply = complete(config(), question());
    ASSERT_FALSE(reply);
    EXPECT_EQ(reply.error().message, "The provider's answer isn't JSON. Check the base URL in Settings › AI.");
}

TEST_F(AIClientFixture, OversizedAnswerIsRefusedWithAReadableMessage)
{
    FakeReply big;
    big.headers.emplace_back("Content-Type", "application/json");
    // A chunked body announces no total length, so the limit can only be noticed while the bytes
    // arrive.
    big.chunked = true;
    // Seventeen pieces of 1 MiB go just past the limit of 16. The expected message is about size,
    // so the limit has to win over the JSON check.
    std::string piece(1024 * 1024, ' ');
    for (int i = 0; i < 17; ++i)
        big.chunks.push_back(piece);
    provider.enqueue(big);
    auto reply = complete(config(), question());
    ASSERT_FALSE(reply);
    EXPECT_EQ(reply.error().message, "The provider's answer is larger than 16 MB, so it wasn't read.");
}

TEST_F(AIClientFixture, CancelledCallsReportNothing)
{
    // Sends one piece of text and then keeps the stream open, so the call is certain to be
    // unfinished when it is cancelled.
    FakeReply hang = FakeReply::events({"data: {\"choices\":[{\"delta\":{\"content\":\"Hel\"}}]}\n\n"});
    hang.ending = FakeReply::Ending::Hang;
    provider.enqueue(hang);
    // The counters live outside the blocks below because the callbacks hold references to them.
    int results = 0;
    int texts = 0;
    {
        AICall call = client.stream(config(), "", question(), {}, [&](const std::string&) { ++texts; },
            [&](Result<AIReply>) { ++results; });
        ASSERT_TRUE(runMainLoopUntil([&] { return texts > 0; }, &time));
        call.cancel();
    }
    // A call cancelled while it waits for a retry stays silent too.
    provider.enqueue(FakeReply::json(503, {{"error", "busy"}}));
    {
        // Nothing calls cancel() here: leaving the block destroys the handle, and that is what
        // cancels the call.
        AICall call = client.complete(config(), "", question(), {}, [&](Result<AIReply>) { ++results; });
        // The clock isn't passed in, unlike above, so the retry timer stays pending instead of
        // being run.
        ASSERT_TRUE(runMainLoopUntil([&] { return time.pendingCount() > 0; }));
    }
    // Goes well past the first retry wait of 1.5 s, so a timer that outlived its call would fire
    // now and show up in the counts.
    time.advance(5);
    drainMainLoop();
    EXPECT_EQ(results, 0);
    EXPECT_EQ(texts, 1);
}

TEST_F(AIClientFixture, CallsThatTheHttpSessionEndsStillEndWithAMessage)
{
    // Shutting the HTTP session cancels its exchanges from below; the caller did not cancel,
    // so every call in flight must still end, with a message rather than silence.
    struct Case {
        const char* name;
        std::optional<FakeReply> reply; // none: the provider reads the request and sits on it
        bool streamed;
    };
    FakeReply partialJSON = FakeReply::text(200, "application/json", "{\"choices\":");
    FakeReply partialEvents = FakeReply::events({"data: {\"choices\":[{\"delta\":{\"content\":\"Hel\"}}]}\n\n"});
    // Has to be set before the table below copies both replies.
    partialJSON.ending = partialEvents.ending = FakeReply::Ending::Hang;
    const std::vector<Case> cases = {
        {"reading a one-shot body", partialJSON, false},
        {"reading a stream", partialEvents, true},
        {"waiting for the head", std::nullopt, false},
    };
    // Lets a held request go when the test ends, however it ends, so the provider can stop.
    auto release = std::make_shared<std::atomic<bool>>(false);
    // The pointer is only a non-null token, since unique_ptr skips its deleter for null. The
    // deleter frees nothing; it sets the flag, which its own shared copy keeps alive. As a local
    // it runs before the fixture's provider is destroyed, also when an ASSERT leaves the test
    // early.
    std::unique_ptr<void, std::function<void(void*)>> releaseAtEnd(release.get(), [release](void*) { *release = true; });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        provider.clear();
        if (c.reply) {
            provider.enqueue(*c.reply);
        } else {
            provider.setResponder([release](const RecordedRequest&) {
                while (!*release)
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                return FakeReply::json(200, Json::object());
            });
        }
        // A short timeout: libsoup hands a read that it stopped over only once that passes.
        auto session = std::make_unique<HttpClient>(2);
        // A client of its own, so that its session can be destroyed while the fixture's stays up.
        AIClient local(*session, keys, time);
        std::optional<Result<AIReply>> result;
        auto done = [&](Result<AIReply> r) { result = std::move(r); };
        AICall call = c.streamed ? local.stream(config(), "", question(), {}, [](const std::string&) {}, done)
                                 : local.complete(config(), "", question(), {}, done);
        ASSERT_TRUE(pumpMainLoopUntil([&] { return provider.requestCount() > 0; }));
        // The provider has the request by now, but its partial answer may still be on the way.
        // Draining lets the client reach the phase that the case names.
        drainMainLoop(100);
        // The handle in call is still held, so the end that follows can't come from the caller's
        // side.
        session.reset();
        ASSERT_TRUE(pumpMainLoopUntil([&] { return result.has_value(); })) << "the call never ended";
        // The star matters: the optional itself is already known to be filled, and this looks at
        // the Result inside it.
        ASSERT_FALSE(*result);
        EXPECT_FALSE(result->error().message.empty());
    }
}

} // namespace
