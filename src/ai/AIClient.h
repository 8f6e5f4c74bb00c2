#pragma once

#include "ai/AICall.h"
#include "ai/AIConfig.h"
#include "ai/AITurn.h"
#include "platform/HttpClient.h"
#include "platform/LineSplitter.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vimek {

class AIKeyStore;
class TimeSource;

template <typename T>
using AICallback = std::function<void(Result<T>)>;

// The body of a successful (2xx) provider answer, read line by line as it arrives.
// Destroying it stops reading; its callbacks then never run.
class AIBodyStream {
public:
    AIBodyStream(std::unique_ptr<HttpResponse> response, AIConfig config);
    ~AIBodyStream();
    AIBodyStream(const AIBodyStream&) = delete;
    AIBodyStream& operator=(const AIBodyStream&) = delete;

    // Hands the lines (without their endings) completed by each piece of the body to
    // `onLines`, all at once, which returns false to stop reading; `done` then never runs.
    // At the end of the body `done` gets success; a transport failure, a line over the
    // limit or a body over the limit gives an AIError.
    void readLines(std::function<bool(const LineBatch&)> onLines, AICallback<void> done);

    HttpResponse& response() { return *m_response; }

private:
    void readNext();

    std::unique_ptr<HttpResponse> m_response;
    AIConfig m_config;
    LineSplitter m_splitter;
    // The previous piece's batch, kept for its room: a stream is hundreds of pieces.
    LineBatch m_spareLines;
    std::size_t m_received = 0;
    std::function<bool(const LineBatch&)> m_onLines;
    AICallback<void> m_done;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// The one way the browser talks HTTP to an AI provider: request building with the address
// checks and key headers, a session that never follows redirects, retries of failures
// worth retrying, and readable sentences for every other failure.
class AIClient {
public:
    AIClient(HttpClient& http, AIKeyStore& keys, TimeSource& time);

    // Limits on what a provider may send.
    static constexpr std::size_t errorBodyLimit = 4001;
    static constexpr std::size_t bodyLimit = 16 * 1024 * 1024;
    static constexpr std::size_t eventLineLimit = 1024 * 1024;
    static constexpr double batchInterval = 0.05;
    static constexpr int maxAttempts = 3;

    // The path and body of a model call in the configured format.
    static Result<AIRequestBody> buildBody(const AIConfig& config, const std::string& system,
        const std::vector<AITurn>& turns, const std::vector<json::Json>& tools);
    // The request for `path` with the given key (none: no key header). Fails with a
    // readable message for a bad base URL or plain http to another computer.
    static Result<HttpRequest> makeRequest(const std::string& path, const AIConfig& config,
        const std::optional<json::Json>& body, const std::optional<std::string>& key);
    static std::vector<std::pair<std::string, std::string>> parseExtraHeaders(std::string_view text);
    static std::string statusMessage(int status, std::string_view body);
    static AIError networkError(const HttpError& error, const AIConfig& config);
    // Seconds to wait before retry number `attempt` + 1 (attempt counts from 0).
    static double retryDelay(const std::optional<std::string>& retryAfter, int attempt);
    static bool isRetryStatus(int status);
    // A one-shot answer object read the way the configured format writes it.
    static AIReply parseCompletion(const AIConfig& config, const json::Json& object);

    // The request for `path`, with the key read from the secret store.
    [[nodiscard]] AICall request(const std::string& path, const AIConfig& config,
        const std::optional<json::Json>& body, AICallback<HttpRequest> done);
    // Sends with retries; gives the body of a 2xx answer.
    [[nodiscard]] AICall send(const HttpRequest& request, const AIConfig& config,
        AICallback<std::unique_ptr<AIBodyStream>> done);
    // Sends and reads the whole answer as a JSON object.
    [[nodiscard]] AICall json(const HttpRequest& request, const AIConfig& config, AICallback<json::Json> done);
    // The provider's model names, sorted.
    [[nodiscard]] AICall models(const AIConfig& config, AICallback<std::vector<std::string>> done);
    // One non-streamed model call.
    [[nodiscard]] AICall complete(const AIConfig& config, const std::string& system, const std::vector<AITurn>& turns,
        const std::vector<json::Json>& tools, AICallback<AIReply> done);
    // One streamed model call. `onText` gets the answer text as it arrives, in batches at
    // most `batchInterval` apart; `done` gets the whole reply after the last batch.
    [[nodiscard]] AICall stream(const AIConfig& config, const std::string& system, const std::vector<AITurn>& turns,
        const std::vector<json::Json>& tools, std::function<void(const std::string&)> onText, AICallback<AIReply> done);

private:
    HttpClient& m_http;
    AIKeyStore& m_keys;
    TimeSource& m_time;
};

} // namespace vimek
