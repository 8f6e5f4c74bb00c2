/*
 * Checks both directions of the exchange: the URL, headers and JSON body that the client builds
 * from a config, and how it reads model lists and one-shot answers. The wire tests send real
 * requests to the fake provider and inspect what it recorded. Address rules are also checked
 * through makeRequest, which builds a request without sending it, so those hosts need not exist.
 */
#include "AIClientFixture.h"

using namespace vimek;
using namespace vimek::test;
using json::Json;

namespace {

// One row of the wire table: the config fields to set, then what the provider must have recorded
// for them.
struct WireCase {
    // Also becomes part of the test's name, so it may hold only letters, digits and underscores
    // and must be unique in the table.
    const char* name;
    const char* format;
    const char* auth;
    const char* header; // header name for auth "header"
    const char* extraHeaders;
    const char* prefix; // base URL path, with decoration
    const char* expectedPath;
    std::vector<std::pair<std::string, std::string>> expectedHeaders; // present, with value
    std::vector<std::string> absentHeaders;
};

// GoogleTest finds this overload by its name and prints the row with it in place of the raw bytes.
void PrintTo(const WireCase& c, std::ostream* os)
{
    *os << c.name;
}

struct AIClientWire : AIClientFixture, ::testing::WithParamInterface<WireCase> {};

TEST_P(AIClientWire, ProviderSeesTheExactPathHeadersAndBody)
{
    const auto& c = GetParam();
    AIConfig cfg = config(c.format, c.auth);
    cfg.header = c.header;
    cfg.extraHeaders = c.extraHeaders;
    // Blanks and a tab around the URL must not reach the request; the prefix adds trailing slashes
    // in some rows.
    cfg.baseURL = "  " + provider.baseURL(c.prefix) + " \t";
    // A key is stored for every row, also for those that must send none, so its absence there
    // comes from the auth setting and not from an empty store. The account is the config's
    // provider id.
    storeKey("custom", "sk-test-123");

    auto reply = complete(cfg, question("What is 2+2?"));
    ASSERT_TRUE(reply) << reply.error().message;

    auto requests = provider.requests();
    // Stops here on a wrong count, because the next line takes the first element.
    ASSERT_EQ(requests.size(), 1u);
    const auto& request = requests[0];
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, c.expectedPath);
    EXPECT_EQ(request.header("content-type"), "application/json");
    for (const auto& [name, value] : c.expectedHeaders)
        EXPECT_EQ(request.header(name), value) << name;
    for (const auto& name : c.absentHeaders)
        EXPECT_FALSE(request.header(name)) << name;

    Json body = request.json();
    EXPECT_EQ(body["model"], "fake-model");
    // The two formats place the system prompt differently: anthropic has a field of its own for
    // it, while openai gets it as the first message. Only the anthropic body carries max_tokens.
    // An empty format in the table takes the second branch.
    if (std::string(c.format) == "anthropic") {
        EXPECT_EQ(body["max_tokens"], 16000);
        EXPECT_EQ(body["system"], "Be brief.");
        EXPECT_EQ(body["messages"], Json::parse(R"([{"role":"user","content":"What is 2+2?"}])"));
    } else {
        EXPECT_FALSE(body.contains("max_tokens"));
        EXPECT_EQ(body["messages"],
            Json::parse(R"([{"role":"system","content":"Be brief."},{"role":"user","content":"What is 2+2?"}])"));
    }
    // A one-shot call without tools leaves both fields out altogether instead of sending false or
    // an empty list.
    EXPECT_FALSE(body.contains("stream"));
    EXPECT_FALSE(body.contains("tools"));
    EXPECT_EQ(reply->text, "You said: What is 2+2?");
}

// The last row walks through the extra header lines. "X-Empty:" has no value and is dropped, as is
// the line without a colon. "X-Org:  team:blue " splits at its first colon only and is trimmed,
// giving "team:blue". The leading colon of ":X-Lead: yes" is ignored. Authorization replaces the
// bearer value made from the stored key, because these lines are applied last.
INSTANTIATE_TEST_SUITE_P(Table, AIClientWire,
    ::testing::Values(
        WireCase{"anthropic_x_api_key", "anthropic", "x-api-key", "", "", "/v1/", "/v1/messages",
            {{"x-api-key", "sk-test-123"}, {"anthropic-version", "2023-06-01"}}, {"authorization"}},
        WireCase{"openai_bearer", "openai", "bearer", "", "", "/v1", "/v1/chat/completions",
            {{"authorization", "Bearer sk-test-123"}}, {"x-api-key", "anthropic-version"}},
        WireCase{"custom_header", "openai", "header", "X-Goog-Key", "", "/api/v1//", "/api/v1/chat/completions",
            {{"x-goog-key", "sk-test-123"}}, {"authorization", "x-api-key"}},
        WireCase{"header_without_name_sends_no_key", "openai", "header", "", "", "/v1", "/v1/chat/completions", {},
            {"authorization", "x-api-key"}},
        WireCase{"none_sends_no_key", "anthropic", "none", "", "", "/v1", "/v1/messages",
            {{"anthropic-version", "2023-06-01"}}, {"authorization", "x-api-key"}},
        WireCase{"empty_format_is_openai", "", "bearer", "", "", "/v1", "/v1/chat/completions",
            {{"authorization", "Bearer sk-test-123"}}, {"anthropic-version"}},
        WireCase{"extra_headers_come_last", "openai", "bearer", "",
            "\nX-Empty:\nno colon here\nX-Org:  team:blue \n:X-Lead: yes\nAuthorization: Bearer override", "/v1",
            "/v1/chat/completions",
            {{"x-org", "team:blue"}, {"x-lead", "yes"}, {"authorization", "Bearer override"}}, {"x-empty"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AIClientFixture, RequestsAreRefusedBeforeConnectingForBadAddresses)
{
    struct Case {
        std::string baseURL;
        const char* message;
    };
    // Plain http depends on the host: an address in the local network is refused like any public
    // one. A local host doesn't excuse another scheme, as the ftp row shows.
    const std::vector<Case> cases = {
        {"", "The base URL isn't a valid address."},
        {"not a url", "The base URL isn't a valid address."},
        {"http://example.com/v1", "Use an https:// base URL. Plain http is only allowed for localhost."},
        {"http://192.168.1.20:11434/v1", "Use an https:// base URL. Plain http is only allowed for localhost."},
        {"ftp://localhost/v1", "Use an https:// base URL. Plain http is only allowed for localhost."},
    };
    for (const auto& c : cases) {
        AIConfig cfg = config();
        cfg.baseURL = c.baseURL;
        // A streamed call to a keyless provider makes its request straight away, and is
        // refused the same way.
        for (auto reply : {complete(cfg, question()), stream(cfg, question())}) {
            ASSERT_FALSE(reply) << c.baseURL;
            EXPECT_EQ(reply.error().message, c.message) << c.baseURL;
        }
    }
    // Both ways of calling, for all rows, must have failed without reaching the provider.
    EXPECT_EQ(provider.requestCount(), 0u);

    // The allowed side of the same rule: http for the local name and both loopback addresses, with
    // IPv6 in brackets, and https for a remote host.
    for (const char* local : {"http://localhost:11434/v1", "http://127.0.0.1:1/v1", "http://[::1]:1/v1", "https://example.com/v1"}) {
        AIConfig cfg = config();
        cfg.baseURL = local;
        EXPECT_TRUE(AIClient::makeRequest("/models", cfg, std::nullopt, std::nullopt)) << local;
    }
}

TEST_F(AIClientFixture, BaseURLDecorationGivesOneSlashBeforeThePath)
{
    AIConfig cfg = config();
    // No slash, one slash and surrounding blanks must all give the same URL, with neither
    // "v1models" nor "v1//models".
    for (const char* base : {"https://api.example.com/v1", "https://api.example.com/v1/", " https://api.example.com/v1\t"}) {
        cfg.baseURL = base;
        auto request = AIClient::makeRequest("/models", cfg, std::nullopt, std::nullopt);
        ASSERT_TRUE(request);
        EXPECT_EQ(request->url, "https://api.example.com/v1/models");
        // With both optional arguments left empty the request is a GET, unlike the POST of a chat
        // call.
        EXPECT_EQ(request->method, "GET");
    }
}

TEST_F(AIClientFixture, ModelsAreSortedAndEntriesWithoutIdSkipped)
{
    // Of the four entries two survive: one has no id, and one has a number where a string is
    // needed. Neither spoils the rest of the list.
    provider.enqueue(FakeReply::json(200, Json::parse(R"({"data":[{"id":"b"},{"id":"A"},{"name":"x"},{"id":3}]})")));
    auto models = await<std::vector<std::string>>([&](auto done) { return client.models(config(), done); });
    ASSERT_TRUE(models) << models.error().message;
    EXPECT_EQ(*models, (std::vector<std::string>{"A", "b"}));
    EXPECT_EQ(provider.requests()[0].method, "GET");
    EXPECT_EQ(provider.requests()[0].path, "/v1/models");

    // An answer without "data" counts as an empty list, not as an error.
    provider.enqueue(FakeReply::json(200, Json::parse(R"({"object":"list"})")));
    models = await<std::vector<std::string>>([&](auto done) { return client.models(config(), done); });
    ASSERT_TRUE(models);
    EXPECT_TRUE(models->empty());
}

TEST_F(AIClientFixture, OneShotRepliesAreReadInBothFormats)
{
    // Text blocks are joined in order, "Hi " and "there", skipping over the tool call between
    // them.
    provider.enqueue(FakeReply::json(200, Json::parse(R"({"content":[{"type":"text","text":"Hi "},
        {"type":"tool_use","name":"open_tab","input":{"url":"https://a.test"}},{"type":"text","text":"there"}],
        "stop_reason":"tool_use"})")));
    auto reply = complete(config("anthropic"), question());
    ASSERT_TRUE(reply) << reply.error().message;
    EXPECT_EQ(reply->text, "Hi there");
    EXPECT_EQ(reply->stop, "tool_use");
    ASSERT_EQ(reply->calls.size(), 1u);
    EXPECT_EQ(reply->calls[0].name, "open_tab");
    EXPECT_EQ(reply->calls[0].args, Json::parse(R"({"url":"https://a.test"})"));
    EXPECT_EQ(reply->calls[0].id.size(), 36u); // a fresh UUID for a call without id
    // For this format the content blocks are also kept as they came, so raw has three entries: two
    // texts and one tool call.
    ASSERT_TRUE(reply->raw);
    EXPECT_EQ(reply->raw->size(), 3u);

    // In this format the arguments arrive as a string that holds JSON. One that can't be parsed
    // gives an empty object, and the call itself is kept. A null content reads as empty text.
    provider.enqueue(FakeReply::json(200, Json::parse(R"({"choices":[{"message":{"content":null,"tool_calls":[
        {"id":"c1","function":{"name":"f","arguments":"not json"}}]},"finish_reason":"tool_calls"}]})")));
    reply = complete(config("openai"), question());
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->text, "");
    EXPECT_EQ(reply->stop, "tool_calls");
    ASSERT_EQ(reply->calls.size(), 1u);
    EXPECT_EQ(reply->calls[0].id, "c1");
    EXPECT_EQ(reply->calls[0].args, Json::object());
    EXPECT_FALSE(reply->raw);

    // Without "choices" the answer is still a success, equal to a reply with nothing in it.
    provider.enqueue(FakeReply::json(200, Json::parse(R"({"id":"x"})")));
    reply = complete(config("openai"), question());
    ASSERT_TRUE(reply);
    EXPECT_EQ(*reply, AIReply{});
}

TEST_F(AIClientFixture, KeylessProvidersNeverReadTheKeyStore)
{
    // Filed under the provider id that config() uses, so a lookup for this call would find it.
    storeKey("custom", "secret-that-must-not-leak");
    auto reply = complete(config("openai", "none"), question());
    ASSERT_TRUE(reply);
    auto request = provider.requests().at(0);
    // Searches inside each value, because a key could also be sent behind a word such as "Bearer".
    for (const auto& [name, value] : request.headers)
        EXPECT_EQ(value.find("secret-that-must-not-leak"), std::string::npos) << name;
}

} // namespace
