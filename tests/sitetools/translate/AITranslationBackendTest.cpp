// The AI backend against the fake provider: a real HTTP server on loopback.

#include "../../ai/AIClientFixture.h"

#include "ai/AISkills.h"
#include "sitetools/translate/AITranslationBackend.h"

using namespace vimek;
using namespace vimek::test;

namespace {

// A provider that answers each chunk with its texts upper-cased, in reverse order.
FakeReply upperCased(const RecordedRequest& request)
{
    // The texts travel as a JSON array serialised into the last message's content, so the content
    // is parsed a second time.
    auto body = request.json();
    auto items = nlohmann::json::parse(body["messages"].back()["content"].get<std::string>());
    nlohmann::json answers = nlohmann::json::array();
    // Reversed answers make a caller fail that pairs texts by position instead of by id.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        std::string text = (*it)["text"];
        for (auto& c : text)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        answers.push_back({{"id", (*it)["id"]}, {"text", text}});
    }
    // The answer array is dumped to a string because a chat reply carries its content as text.
    return FakeReply::json(200, {{"choices", {{{"message", {{"role", "assistant"}, {"content", answers.dump()}}}}}}});
}

class AITranslation : public AIClientFixture {
protected:
    AITranslation()
        : backend(services())
    {
    }

    // Runs in the constructor's initialiser list while backend does not exist yet; that works
    // because it only stores lambdas, and client and config() come from the base class, which is
    // complete by then.
    AITranslationServices services()
    {
        AITranslationServices s;
        s.available = [] { return true; };
        s.complete = [this](const std::string& system, const std::string& user, std::function<void(Result<std::string>)> done) {
            AITurn turn;
            turn.text = user;
            // What client.complete() returns is passed on to the backend, whose dropped job has to
            // cancel the call through it.
            return client.complete(config(), system, {turn}, {}, [done](Result<AIReply> reply) {
                if (!reply)
                    return done(std::unexpected(reply.error()));
                done(reply->text);
            });
        };
        return s;
    }

    Result<std::vector<TranslationText>> translate(std::vector<TranslationText> texts, const std::string& target = "German")
    {
        std::optional<Result<std::vector<TranslationText>>> result;
        // Dropping job cancels the translation, so it is held while the main loop runs. It is
        // declared after result and so is destroyed before the variable its callback writes to.
        auto job = backend.translate(std::move(texts), target, [&](auto r) { result = std::move(r); });
        EXPECT_TRUE(pumpMainLoopUntil([&] { return result.has_value(); }));
        return result ? std::move(*result) : fail("no answer");
    }

    AITranslationBackend backend;
};

} // namespace

TEST_F(AITranslation, every_text_goes_in_chunks_and_comes_back_by_identifier)
{
    provider.setResponder(upperCased);
    std::vector<TranslationText> texts;
    for (int i = 0; i < 150; ++i)
        texts.push_back({std::to_string(i), "text " + std::to_string(i)});
    auto answers = translate(texts);
    ASSERT_TRUE(answers) << answers.error().message;
    ASSERT_EQ(answers->size(), 150u);
    std::map<std::string, std::string> byID;
    for (const auto& a : *answers)
        byID[a.id] = a.text;
    EXPECT_EQ(byID["0"], "TEXT 0");
    EXPECT_EQ(byID["149"], "TEXT 149");

    auto requests = provider.requests();
    // Three requests for 150 texts hold for a chunk size from 50 to 74; a chunkTexts outside that
    // range needs a new number here.
    ASSERT_EQ(requests.size(), 3u) << "150 texts in chunks of " << AITranslationBackend::chunkTexts;
    // Two chunks go at once, so they may arrive in either order.
    std::vector<nlohmann::json> firstItems;
    for (const auto& r : requests) {
        auto body = r.json();
        EXPECT_NE(body["messages"][0]["content"].get<std::string>().find("into German."), std::string::npos);
        firstItems.push_back(nlohmann::json::parse(body["messages"][1]["content"].get<std::string>())[0]);
    }
    EXPECT_NE(std::find(firstItems.begin(), firstItems.end(), nlohmann::json{{"id", "0"}, {"text", "text 0"}}),
        firstItems.end());
}

TEST_F(AITranslation, a_failed_chunk_fails_the_translation_with_the_providers_reason)
{
    // Two full chunks make two calls, and either may receive the 401, so the test asks just for a
    // message and not for its wording.
    provider.enqueue(FakeReply::json(200, {{"choices", {{{"message", {{"role", "assistant"}, {"content", "[]"}}}}}}}));
    provider.enqueue(FakeReply::json(401, {{"error", {{"message", "bad key"}}}}));
    std::vector<TranslationText> texts;
    for (int i = 0; i < 2 * static_cast<int>(AITranslationBackend::chunkTexts); ++i)
        texts.push_back({std::to_string(i), "x"});
    auto failed = translate(texts);
    ASSERT_FALSE(failed);
    EXPECT_FALSE(failed.error().message.empty());

    provider.clear();
    // A successful reply with prose in place of a JSON list is an error too, with a message of the
    // backend's own.
    provider.enqueue(FakeReply::json(200, {{"choices", {{{"message", {{"role", "assistant"}, {"content", "No."}}}}}}}));
    auto unreadable = translate({{"0", "Hello"}});
    ASSERT_FALSE(unreadable);
    EXPECT_EQ(unreadable.error().message, "the AI provider's answer was not a list of translations.");
}

TEST_F(AITranslation, a_dropped_job_cancels_its_calls_and_never_answers)
{
    provider.setResponder([](const RecordedRequest& r) {
        FakeReply reply = upperCased(r);
        reply.pauseMs = 300;
        return reply;
    });
    bool answered = false;
    auto job = backend.translate({{"0", "a"}}, "German", [&](auto) { answered = true; });
    // Waiting for the request to arrive makes sure the job is dropped while the provider holds its
    // answer back. The 600 ms that follow are twice the 300 ms pause, enough for an uncancelled
    // answer to show up.
    ASSERT_TRUE(pumpMainLoopUntil([&] { return provider.requestCount() == 1; }));
    job.reset();
    drainMainLoop(600);
    EXPECT_FALSE(answered);
}

TEST_F(AITranslation, no_target_means_the_desktops_language)
{
    provider.setResponder(upperCased);
    ASSERT_TRUE(translate({{"0", "Hello"}}, ""));
    // The expected name is worked out at run time, so the test does not depend on the locale it
    // runs under.
    auto system = provider.requests().at(0).json()["messages"][0]["content"].get<std::string>();
    EXPECT_NE(system.find("into " + localeLanguageName() + "."), std::string::npos) << system;
}
