#pragma once

#include "agent/server/HttpRequestReader.h"
#include "agent/server/LoopbackResponse.h"
#include "platform/TimeSource.h"

#include <giomm/cancellable.h>
#include <giomm/socketconnection.h>

#include <functional>
#include <memory>
#include <string>

namespace vimek {

// One accepted loopback connection: reads exactly one request, hands it on, writes exactly
// one response and closes. A client that closes early, fails, or is too slow to send its
// request (header and request deadlines) is closed without a reply.
class HttpConnection : public std::enable_shared_from_this<HttpConnection> {
public:
    using Reply = std::function<void(LoopbackResponse)>;
    using Handler = std::function<void(LoopbackRequest, Reply)>;

    HttpConnection(Glib::RefPtr<Gio::SocketConnection> connection, TimeSource& time, Handler handler,
        std::function<void(HttpConnection*)> closed);
    ~HttpConnection();

    // Starts reading; call once, right after making the connection.
    void start(double headerDeadline, double requestDeadline);
    // Closes at once, without a reply.
    void close();

private:
    void readMore();
    void received(const Glib::RefPtr<Gio::AsyncResult>& result);
    void send(LoopbackResponse response);

    Glib::RefPtr<Gio::SocketConnection> m_connection;
    Glib::RefPtr<Gio::Cancellable> m_cancellable;
    TimeSource& m_time;
    Handler m_handler;
    std::function<void(HttpConnection*)> m_closed;
    HttpRequestReader m_reader;
    Timer m_headerTimer;
    Timer m_requestTimer;
    std::string m_outgoing;
    bool m_handedOn = false;
    bool m_done = false;
};

} // namespace vimek
