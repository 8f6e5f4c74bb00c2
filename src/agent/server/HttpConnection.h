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
// request (the request deadline) is closed without a reply.
//
// After the response the sending side is shut down and what the client still sends is read
// and dropped for a moment before the socket closes. Closing with unread bytes would make
// the system reset the connection, and a client still sending (a body over the limit, say)
// would then lose the response it was owed.
class HttpConnection : public std::enable_shared_from_this<HttpConnection> {
public:
    using Reply = std::function<void(LoopbackResponse)>;
    using Handler = std::function<void(LoopbackRequest, Reply)>;

    HttpConnection(Glib::RefPtr<Gio::SocketConnection> connection, TimeSource& time, Handler handler,
        std::function<void(HttpConnection*)> closed);
    ~HttpConnection();

    // Starts reading; call once, right after making the connection.
    void start(double requestDeadline);
    // Closes at once, without a reply.
    void close();
    // True while no whole request has arrived, or after the reply while the rest of what
    // the client sends is dropped: a connection that nobody is answering.
    bool idle() const { return m_state == State::Reading || m_state == State::Draining; }

    // How long, and how much, is read and dropped after a response.
    static constexpr double drainSeconds = 2;
    static constexpr size_t drainBytes = 4 * 1024 * 1024;

private:
    enum class State {
        Reading,
        Answering,
        Draining,
        Closed,
    };

    void readMore();
    // The bytes of a finished read, or null when the read failed and the connection closed.
    Glib::RefPtr<Glib::Bytes> finishRead(const Glib::RefPtr<Gio::AsyncResult>& result);
    void received(const Glib::RefPtr<Gio::AsyncResult>& result);
    void send(LoopbackResponse response);
    void drain();
    void drained(const Glib::RefPtr<Gio::AsyncResult>& result);

    Glib::RefPtr<Gio::SocketConnection> m_connection;
    Glib::RefPtr<Gio::Cancellable> m_cancellable;
    TimeSource& m_time;
    Handler m_handler;
    std::function<void(HttpConnection*)> m_closed;
    HttpRequestReader m_reader;
    Timer m_deadline;
    std::string m_outgoing;
    size_t m_dropped = 0;
    State m_state = State::Reading;
};

} // namespace vimek
