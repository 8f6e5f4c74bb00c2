#pragma once

#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

typedef struct _SoupSession SoupSession;

namespace vimek {

enum class Redirects { Follow, Refuse };

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    // In order; a later header of the same name replaces an earlier one.
    std::vector<std::pair<std::string, std::string>> headers;
    std::optional<std::string> body;
    Redirects redirects = Redirects::Refuse;

    void setHeader(std::string name, std::string value);
    // The value of the last header of that name (compared ignoring case).
    std::optional<std::string> header(std::string_view name) const;
};

// What went wrong below HTTP, sorted the way callers word their messages.
enum class HttpFailure {
    Cancelled,
    CannotConnect, // refused, or nobody listening
    CannotFindHost,
    Offline, // no route to the network
    TimedOut,
    ConnectionLost, // the peer went away in the middle of an exchange
    Other,
};

struct HttpError {
    HttpFailure kind = HttpFailure::Other;
    std::string message; // the system's own description
};

template <typename T>
using HttpResult = std::expected<T, HttpError>;

// A call in flight. Destroying the handle (or cancel()) stops the call, and then its
// callback never runs: a cancelled call has no late result.
class HttpCall {
public:
    struct State;
    HttpCall() = default;
    explicit HttpCall(std::shared_ptr<State> state);
    HttpCall(HttpCall&&) noexcept = default;
    HttpCall& operator=(HttpCall&& other) noexcept;
    ~HttpCall();
    void cancel();
    bool active() const { return m_state != nullptr; }

private:
    std::shared_ptr<State> m_state;
};

// The head of an answer and its body, which is read piece by piece as it arrives.
// Destroying the response stops any read in progress without calling its callback.
class HttpResponse {
public:
    struct Impl;
    explicit HttpResponse(std::unique_ptr<Impl> impl);
    ~HttpResponse();
    HttpResponse(const HttpResponse&) = delete;
    HttpResponse& operator=(const HttpResponse&) = delete;

    int status() const;
    std::optional<std::string> header(std::string_view name) const;

    // The next piece of the body as it arrives; an empty piece means the body has ended.
    // One read at a time.
    void read(std::function<void(HttpResult<std::string>)> done);

private:
    std::unique_ptr<Impl> m_impl;
};

// Reads the whole body into memory, up to `limit` bytes. When the body is longer, stops
// there and reports `truncated` (the rest is not read).
struct HttpBody {
    std::string bytes;
    bool truncated = false;
};
void readBody(HttpResponse& response, std::size_t limit, std::function<void(HttpResult<HttpBody>)> done);

// HTTP on libsoup, delivering every result on the main loop. Sessions keep no cookies,
// cache or credentials.
class HttpClient {
public:
    // `timeoutSeconds` bounds the silence while connecting or reading.
    explicit HttpClient(double timeoutSeconds = 120);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    using ResponseCallback = std::function<void(HttpResult<std::unique_ptr<HttpResponse>>)>;

    // Starts the request; `done` gets the response once its head is in (any status).
    [[nodiscard]] HttpCall send(const HttpRequest& request, ResponseCallback done);

private:
    SoupSession* m_session = nullptr;
};

} // namespace vimek
