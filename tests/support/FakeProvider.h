#pragma once

#include <nlohmann/json.hpp>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace vimek::test {

// One server-sent event carrying `payload`: its "data:" line and the blank line that ends it,
// each line ending with `ending`.
inline std::string sseEvent(const std::string& payload, const std::string& ending = "\n")
{
    return "data: " + payload + ending + ending;
}

// One scripted answer of the fake provider.
struct FakeReply {
    enum class Ending {
        Complete, // the whole body, then the connection closes
        Drop, // the chunks so far, then the connection closes mid-body
        DropBeforeHead, // the request is read and the connection closes without an answer
        Hang, // the chunks so far, then nothing until the client gives up
    };

    int status = 200;
    std::vector<std::pair<std::string, std::string>> headers;
    // Written one by one, each flushed on its own, so a client sees them as separate reads
    // when `pauseMs` is above 0.
    std::vector<std::string> chunks;
    int pauseMs = 0;
    // Chunked transfer encoding instead of a Content-Length.
    bool chunked = false;
    Ending ending = Ending::Complete;

    static FakeReply json(int status, const nlohmann::json& body);
    static FakeReply text(int status, std::string contentType, std::string body);
    // A server-sent event stream; each piece is written as it stands (so a piece may end
    // mid-line, or carry CRLF endings).
    static FakeReply events(std::vector<std::string> pieces);
    static FakeReply redirect(int status, std::string location);
};

struct RecordedRequest {
    std::string method;
    std::string path;
    std::vector<std::pair<std::string, std::string>> headers; // names in lower case
    std::string body;

    std::optional<std::string> header(const std::string& lowerCaseName) const;
    nlohmann::json json() const; // discarded when the body is not JSON
};

// A pretend AI provider: a real HTTP/1.1 server on 127.0.0.1 at a random port, serving
// "/messages" (Anthropic format), "/chat/completions" (OpenAI-compatible) and "/models"
// under any prefix. Scripted replies are served in order to the next requests; with none
// left it answers like a small, polite model that echoes the last user message. Every
// request is recorded. It runs on threads of its own, so clients on the main loop and
// outside programs (curl) can talk to it alike.
class FakeProvider {
public:
    explicit FakeProvider(int port = 0);
    ~FakeProvider();
    FakeProvider(const FakeProvider&) = delete;
    FakeProvider& operator=(const FakeProvider&) = delete;

    int port() const { return m_port; }
    // "http://127.0.0.1:PORT" followed by `prefix`.
    std::string baseURL(const std::string& prefix = "/v1") const;

    void enqueue(FakeReply reply);
    // Answers every request that no scripted reply is left for (instead of the default).
    using Responder = std::function<FakeReply(const RecordedRequest&)>;
    void setResponder(Responder responder);
    std::vector<RecordedRequest> requests() const;
    std::size_t requestCount() const;
    void clear();

    // The answers given when nothing is scripted, also used by the stand-alone program.
    static FakeReply defaultReply(const RecordedRequest& request);

private:
    void acceptLoop();
    void serve(int fd);
    void write(int fd, const FakeReply& reply);

    int m_listen = -1;
    int m_port = 0;
    std::atomic<bool> m_stopping{false};
    std::thread m_acceptor;
    mutable std::mutex m_mutex;
    std::deque<FakeReply> m_script;
    Responder m_responder;
    std::vector<RecordedRequest> m_requests;
    std::vector<std::thread> m_connections;
};

} // namespace vimek::test
