#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

typedef struct _SoupServer SoupServer;

namespace vimek::test {

// Serves pages to tests from 127.0.0.1 on a free port, on the GLib main loop. Each path
// answers with fixed content or a handler; every request is recorded so tests can tell
// what a page (or the blocker) let through.
class PageServer {
public:
    struct Response {
        int status = 200;
        std::string contentType = "text/html; charset=utf-8";
        std::string body;
        std::map<std::string, std::string> headers;
    };
    struct Request {
        std::string method;
        std::string path;
        std::string query;
        std::map<std::string, std::string> headers;
        std::string body;
    };
    using Handler = std::function<Response(const Request&)>;
    // A body sent slowly: `total` bytes of `fill` in pieces of `chunk` bytes, one piece
    // every `intervalMs`. With `dropAfter` the connection is closed once that many bytes
    // went out, as a network that goes away would. `declareLength` sends Content-Length.
    struct Stream {
        std::string contentType = "application/octet-stream";
        std::map<std::string, std::string> headers;
        size_t total = 0;
        size_t chunk = 16384;
        unsigned intervalMs = 20;
        std::optional<size_t> dropAfter;
        bool declareLength = true;
        char fill = 'x';
    };

    PageServer();
    ~PageServer();
    PageServer(const PageServer&) = delete;
    PageServer& operator=(const PageServer&) = delete;

    int port() const { return m_port; }
    // "http://HOST:PORT" + path; the host defaults to the loopback address.
    std::string url(const std::string& path, const std::string& host = "127.0.0.1") const;

    void serve(const std::string& path, Response response);
    void serve(const std::string& path, Handler handler);
    void serveHtml(const std::string& path, const std::string& html);
    void serveStream(const std::string& path, Stream stream);
    // Bytes of streamed bodies sent so far, over all requests.
    size_t streamedBytes() const { return m_streamed; }

    std::vector<Request> requests() const;
    int hits(const std::string& path) const;

private:
    static void handle(SoupServer*, void* message, const char* path, void* query, void* self);

    SoupServer* m_server = nullptr;
    int m_port = 0;
    void startStream(void* message, const Stream& stream);

    std::map<std::string, Handler> m_handlers;
    std::map<std::string, Stream> m_streams;
    size_t m_streamed = 0;
    mutable std::mutex m_mutex;
    std::vector<Request> m_requests;
};

} // namespace vimek::test
