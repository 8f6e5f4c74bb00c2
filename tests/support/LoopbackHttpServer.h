#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

typedef struct _SoupServer SoupServer;
typedef struct _SoupServerMessage SoupServerMessage;
typedef struct _GHashTable GHashTable;

namespace vimek::test {

// A small HTTP server on 127.0.0.1 for pages, scripts and icons that tests load. It
// answers on the GLib main loop, so the test must iterate it (pumpMainLoopUntil).
class LoopbackHttpServer {
public:
    LoopbackHttpServer();
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    struct Response {
        int status = 200;
        std::string contentType = "text/html";
        std::string body;
    };

    // Serves `response` for `path`; every other path is a 404.
    void serve(const std::string& path, Response response);

    int port() const { return m_port; }
    // "http://HOST:PORT" + path; the host defaults to the loopback address.
    std::string url(const std::string& path, const std::string& host = "127.0.0.1") const;

    // The "Host" header and path of every request, in order.
    struct Request {
        std::string host;
        std::string path;
    };
    const std::vector<Request>& requests() const { return m_requests; }
    int requestCount(const std::string& path) const;

private:
    static void handle(SoupServer*, SoupServerMessage*, const char* path, GHashTable*, void* self);

    SoupServer* m_server = nullptr;
    int m_port = 0;
    std::map<std::string, Response> m_responses;
    std::vector<Request> m_requests;
};

// Iterates the default main context until `done` holds or `seconds` of real time passed;
// answers whether it held. For waiting on the web engine, whose work runs in its own processes.
bool pumpMainLoopUntil(const std::function<bool()>& done, double seconds = 20);

} // namespace vimek::test
