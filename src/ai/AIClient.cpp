// The asynchronous calls of the AI client. Every call is an operation object owned by its
// AICall handle; callbacks of the layers below hold it only weakly, so once the handle is
// gone nothing of the call runs again.

#include "ai/AIClient.h"
#include "platform/JsonParse.h"

#include "ai/AIKeyStore.h"
#include "ai/AIStreamAccumulator.h"
#include "ai/TextBatcher.h"
#include "platform/MainLoopPost.h"
#include "platform/TimeSource.h"

#include <glib.h>

#include <algorithm>

namespace vimek {

using json::Json;

namespace {

const char* const tooLargeMessage = "The provider's answer is larger than 16 MB, so it wasn't read.";
const char* const notJSONMessage = "The provider's answer isn't JSON. Check the base URL in Settings › AI.";
const char* const notEventStreamMessage
    = "The provider's answer isn't a stream of events. Check the base URL in Settings › AI.";

// An answer labelled as HTML, which no provider streams events in.
bool isWebPage(HttpResponse& response)
{
    auto type = response.header("content-type");
    return type && g_ascii_strncasecmp(type->c_str(), "text/html", 9) == 0;
}

template <typename T>
class Operation : public AICall::Operation, public std::enable_shared_from_this<Operation<T>> {
public:
    explicit Operation(AICallback<T> done)
        : m_done(std::move(done))
    {
    }
    void cancel() override
    {
        m_cancelled = true;
        m_done = nullptr;
    }
    bool cancelled() const { return m_cancelled; }
    // True once the call has handed over its result or was cancelled: from then on nothing
    // of it may reach the caller.
    bool over() const { return m_cancelled || !m_done; }
    // Hands the result over once; the receiver may end the call from inside.
    void finish(Result<T> result)
    {
        if (over())
            return;
        auto done = std::move(m_done);
        m_done = nullptr;
        ending();
        done(std::move(result));
    }
    std::weak_ptr<Operation<T>> weak() { return this->shared_from_this(); }

    // Whatever the call is waiting on; dropped with the operation.
    AICall step;
    HttpCall http;
    std::unique_ptr<HttpResponse> response;
    std::unique_ptr<AIBodyStream> body;
    Timer timer;
    std::shared_ptr<void> chain;

protected:
    // Runs once, just before the result is handed over: a call drops whatever could
    // still reach the caller afterwards.
    virtual void ending() {}

private:
    AICallback<T> m_done;
    bool m_cancelled = false;
};

// The operation behind `weak` when it still lives and `result` succeeded. A failure is handed
// to the operation's receiver instead, and null comes back either way.
template <typename Op, typename U>
std::shared_ptr<Op> liveOnSuccess(const std::weak_ptr<Op>& weak, const Result<U>& result)
{
    auto self = weak.lock();
    if (!self)
        return nullptr;
    if (!result) {
        self->finish(std::unexpected(result.error()));
        return nullptr;
    }
    return self;
}

// Reads a whole successful answer and parses it as a JSON object.
template <typename T>
void readJSONBody(const std::shared_ptr<Operation<T>>& op, const AIConfig& config, std::function<Result<T>(Json)> convert)
{
    readBody(op->body->response(), AIClient::bodyLimit + 1,
        [weak = op->weak(), config, convert = std::move(convert)](HttpResult<HttpBody> body) {
            auto self = weak.lock();
            if (!self)
                return;
            // A read the caller stopped never gets here, so any failure, a cancel by
            // libsoup included, ends the call with a message.
            if (!body) {
                self->finish(std::unexpected(AIClient::networkError(body.error(), config)));
                return;
            }
            if (body->truncated || body->bytes.size() > AIClient::bodyLimit) {
                self->finish(fail(tooLargeMessage));
                return;
            }
            auto parsed = json::parse(body->bytes);
            // An answer that is not JSON at all usually means the base URL points at a web
            // page rather than an API, which must not pass for an empty success.
            if (parsed.is_discarded()) {
                self->finish(fail(notJSONMessage));
                return;
            }
            self->finish(convert(parsed.is_object() ? std::move(parsed) : Json::object()));
        });
}

} // namespace

AIClient::AIClient(HttpClient& http, AIKeyStore& keys, TimeSource& time)
    : m_http(http)
    , m_keys(keys)
    , m_time(time)
{
}

AICall AIClient::request(const std::string& path, const AIConfig& config, const std::optional<Json>& body,
    AICallback<HttpRequest> done)
{
    auto op = std::make_shared<Operation<HttpRequest>>(std::move(done));
    auto build = [weak = op->weak(), path, config, body](std::optional<std::string> key) {
        if (auto self = weak.lock())
            self->finish(makeRequest(path, config, body, key));
    };
    if (config.auth == "none") {
        // Keyless providers never touch the secret store.
        postToMainLoop([build] { build(std::nullopt); });
    } else {
        m_keys.readAISecret(config.provider, [build](Result<std::optional<std::string>> key) {
            // A key that cannot be read is sent as no key; the provider then says why it
            // refuses, which is the clearest message the user can get.
            std::optional<std::string> value = key ? *key : std::nullopt;
            postToMainLoop([build, value] { build(value); });
        });
    }
    return AICall(op);
}

AICall AIClient::send(const HttpRequest& request, const AIConfig& config, AICallback<std::unique_ptr<AIBodyStream>> done)
{
    using Op = Operation<std::unique_ptr<AIBodyStream>>;
    auto op = std::make_shared<Op>(std::move(done));
    struct Attempts {
        AIClient* client;
        HttpRequest request;
        AIConfig config;
        int attempt = 0;
    };
    auto attempts = std::make_shared<Attempts>(Attempts{this, request, config});
    auto start = std::make_shared<std::function<void()>>();
    // `start` refers to itself only weakly through the operation, which owns the chain.
    *start = [weak = op->weak(), attempts, weakStart = std::weak_ptr<std::function<void()>>(start)]() {
        auto self = weak.lock();
        if (!self)
            return;
        auto retryAfter = [weak, attempts, weakStart](double seconds) {
            auto self = weak.lock();
            auto again = weakStart.lock();
            if (!self || !again)
                return;
            ++attempts->attempt;
            self->timer = attempts->client->m_time.after(seconds, [again] { (*again)(); });
        };
        auto transportFailed = [weak, attempts, retryAfter](const HttpError& error) {
            auto self = weak.lock();
            if (!self)
                return;
            bool worthRetrying = error.kind == HttpFailure::ConnectionLost || error.kind == HttpFailure::TimedOut;
            if (worthRetrying && attempts->attempt < maxAttempts - 1) {
                retryAfter(1);
                return;
            }
            self->finish(std::unexpected(networkError(error, attempts->config)));
        };
        self->http = attempts->client->m_http.send(attempts->request,
            [weak, attempts, retryAfter, transportFailed](HttpResult<std::unique_ptr<HttpResponse>> response) {
                auto self = weak.lock();
                if (!self)
                    return;
                if (!response) {
                    transportFailed(response.error());
                    return;
                }
                int status = (*response)->status();
                if (status >= 200 && status <= 299) {
                    self->finish(std::make_unique<AIBodyStream>(std::move(*response), attempts->config));
                    return;
                }
                self->response = std::move(*response);
                auto header = self->response->header("retry-after");
                readBody(*self->response, errorBodyLimit,
                    [weak, attempts, retryAfter, transportFailed, status, header](HttpResult<HttpBody> body) {
                        auto self = weak.lock();
                        if (!self)
                            return;
                        if (!body) {
                            transportFailed(body.error());
                            return;
                        }
                        if (isRetryStatus(status) && attempts->attempt < maxAttempts - 1) {
                            retryAfter(retryDelay(header, attempts->attempt));
                            return;
                        }
                        self->finish(fail(statusMessage(status, body->bytes)));
                    });
            });
    };
    // The operation keeps the chain alive for as long as the call lasts.
    op->chain = start;
    (*start)();
    return AICall(op);
}

AICall AIClient::json(const HttpRequest& request, const AIConfig& config, AICallback<Json> done)
{
    auto op = std::make_shared<Operation<Json>>(std::move(done));
    op->step = send(request, config, [weak = op->weak(), config](Result<std::unique_ptr<AIBodyStream>> body) {
        auto self = liveOnSuccess(weak, body);
        if (!self)
            return;
        self->body = std::move(*body);
        readJSONBody<Json>(self, config, [](Json object) -> Result<Json> { return object; });
    });
    return AICall(op);
}

AICall AIClient::models(const AIConfig& config, AICallback<std::vector<std::string>> done)
{
    using Op = Operation<std::vector<std::string>>;
    auto op = std::make_shared<Op>(std::move(done));
    op->step = request("/models", config, std::nullopt, [this, weak = op->weak(), config](Result<HttpRequest> request) {
        auto self = liveOnSuccess(weak, request);
        if (!self)
            return;
        self->step = json(*request, config, [weak](Result<Json> object) {
            auto self = liveOnSuccess(weak, object);
            if (!self)
                return;
            std::vector<std::string> ids;
            auto data = object->find("data");
            if (data != object->end() && data->is_array()) {
                for (const auto& entry : *data) {
                    if (entry.is_object() && entry.contains("id") && entry["id"].is_string())
                        ids.push_back(entry["id"].get<std::string>());
                }
            }
            std::sort(ids.begin(), ids.end());
            self->finish(std::move(ids));
        });
    });
    return AICall(op);
}

AICall AIClient::complete(const AIConfig& config, const std::string& system, const std::vector<AITurn>& turns,
    const std::vector<Json>& tools, AICallback<AIReply> done)
{
    auto op = std::make_shared<Operation<AIReply>>(std::move(done));
    auto built = buildBody(config, system, turns, tools);
    if (!built) {
        postToMainLoop([weak = op->weak(), error = built.error()] {
            if (auto self = weak.lock())
                self->finish(std::unexpected(error));
        });
        return AICall(op);
    }
    op->step = request(built->path, config, built->body, [this, weak = op->weak(), config](Result<HttpRequest> request) {
        auto self = liveOnSuccess(weak, request);
        if (!self)
            return;
        self->step = json(*request, config, [weak, config](Result<Json> object) {
            auto self = weak.lock();
            if (!self)
                return;
            if (!object)
                self->finish(std::unexpected(object.error()));
            else
                self->finish(parseCompletion(config, *object));
        });
    });
    return AICall(op);
}

namespace {

struct StreamOperation : Operation<AIReply> {
    StreamOperation(AICallback<AIReply> done, const AIConfig& config, TimeSource& time,
        std::function<void(const std::string&)> onText)
        : Operation<AIReply>(std::move(done))
        , accumulator(config.isAnthropicFormat() ? AIStreamAccumulator::Format::Anthropic : AIStreamAccumulator::Format::OpenAI)
        , batcher(time, AIClient::batchInterval, accumulator.answerText(), [this](const std::string& batch) {
            if (over() || !this->onText)
                return;
            auto receiver = this->onText;
            receiver(batch);
        })
        , onText(std::move(onText))
    {
    }

    // Sends the last batch, then the reply, unless the receiver ended the call meanwhile.
    // A body that carried no event at all was some other document (a web page at the base
    // URL, say), which must not pass for an empty answer.
    void complete()
    {
        if (!accumulator.sawEvent()) {
            finish(fail(notEventStreamMessage));
            return;
        }
        batcher.flush();
        if (!cancelled())
            finish(accumulator.finish());
    }

    AIStreamAccumulator accumulator;
    TextBatcher batcher;
    std::function<void(const std::string&)> onText;

protected:
    // After an error nothing more reaches the caller, not even text that was waiting for
    // its batch; after a reply the last batch has already gone out.
    void ending() override { batcher.discard(); }
};

// What a streamed call does with the body of a successful answer.
AICallback<std::unique_ptr<AIBodyStream>> readStreamedBody(std::weak_ptr<StreamOperation> weak)
{
    return [weak](Result<std::unique_ptr<AIBodyStream>> body) {
        auto self = liveOnSuccess(weak, body);
        if (!self)
            return;
        self->body = std::move(*body);
        // A web page is never a stream of events; saying so at once spares reading it.
        if (isWebPage(self->body->response())) {
            self->finish(fail(notEventStreamMessage));
            return;
        }
        self->body->readLines(
            [weak](const LineBatch& lines) {
                // Held for the whole piece: a receiver that drops its handle on a batch
                // only cancels the call, which is checked after every line.
                auto self = weak.lock();
                if (!self)
                    return false;
                for (std::size_t i = 0; i < lines.size(); ++i) {
                    if (self->cancelled())
                        return false;
                    auto step = self->accumulator.feedLine(lines[i]);
                    if (!step) {
                        self->finish(std::unexpected(step.error()));
                        return false;
                    }
                    if (step->text)
                        self->batcher.grew();
                    if (self->cancelled())
                        return false;
                    if (step->done) {
                        self->complete();
                        return false;
                    }
                }
                return true;
            },
            [weak](Result<void> ended) {
                auto self = weak.lock();
                if (!self)
                    return;
                if (!ended)
                    self->finish(std::unexpected(ended.error()));
                else
                    self->complete();
            });
    };
}

} // namespace

AICall AIClient::stream(const AIConfig& config, const std::string& system, const std::vector<AITurn>& turns,
    const std::vector<Json>& tools, std::function<void(const std::string&)> onText, AICallback<AIReply> done)
{
    auto op = std::make_shared<StreamOperation>(std::move(done), config, m_time, std::move(onText));
    std::weak_ptr<StreamOperation> weak = op;
    auto built = buildBody(config, system, turns, tools);
    if (!built) {
        postToMainLoop([weak, error = built.error()] {
            if (auto self = weak.lock())
                self->finish(std::unexpected(error));
        });
        return AICall(op);
    }
    built->body["stream"] = true;
    // A keyless provider needs nothing looked up, so its request goes out in this turn of
    // the main loop rather than the next; a request that cannot be made is reported below.
    if (config.auth == "none") {
        if (auto request = makeRequest(built->path, config, built->body, std::nullopt)) {
            op->step = send(*request, config, readStreamedBody(weak));
            return AICall(op);
        }
    }
    op->step = request(built->path, config, built->body, [this, weak, config](Result<HttpRequest> request) {
        auto self = liveOnSuccess(weak, request);
        if (!self)
            return;
        self->step = send(*request, config, readStreamedBody(weak));
    });
    return AICall(op);
}

} // namespace vimek
