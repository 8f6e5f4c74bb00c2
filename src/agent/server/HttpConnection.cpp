/*
 * Serves one HTTP exchange over a socket with asynchronous reads and writes, moving from Reading
 * through Answering and Draining to Closed. Incoming chunks feed the request reader until it
 * reports a whole request or an error; the handler or an error branch then supplies the response.
 * Each pending read or write holds a strong reference to the connection, while timers and the
 * handler's reply hold weak ones. Callbacks check the state first, since close() can come between
 * any two steps. One timer serves first as the request deadline and later as the drain limit.
 */
#include "agent/server/HttpConnection.h"

#include <giomm/inputstream.h>
#include <giomm/outputstream.h>
#include <giomm/socket.h>
#include <glibmm/bytes.h>
#include <glibmm/error.h>

namespace vimek {

namespace {

constexpr gsize readChunk = 64 * 1024;

} // namespace

HttpConnection::HttpConnection(Glib::RefPtr<Gio::SocketConnection> connection, TimeSource& time, Handler handler,
    std::function<void(HttpConnection*)> closed)
    : m_connection(std::move(connection))
    , m_cancellable(Gio::Cancellable::create())
    , m_time(time)
    , m_handler(std::move(handler))
    , m_closed(std::move(closed))
{
}

HttpConnection::~HttpConnection()
{
    // close() can't be used here: shared_from_this() throws once the last owner is gone.
    m_cancellable->cancel();
}

void HttpConnection::start(double requestDeadline)
{
    // The object must already be owned by a shared_ptr. The timer holds it weakly, so a waiting
    // deadline doesn't keep a finished connection alive.
    std::weak_ptr<HttpConnection> weak = weak_from_this();
    m_deadline = m_time.after(requestDeadline, [weak] {
        if (auto self = weak.lock(); self && self->m_state == State::Reading)
            self->close();
    });
    readMore();
}

void HttpConnection::readMore()
{
    auto self = shared_from_this();
    m_connection->get_input_stream()->read_bytes_async(
        readChunk, [self](const Glib::RefPtr<Gio::AsyncResult>& result) { self->received(result); }, m_cancellable);
}

Glib::RefPtr<Glib::Bytes> HttpConnection::finishRead(const Glib::RefPtr<Gio::AsyncResult>& result)
{
    Glib::RefPtr<Glib::Bytes> bytes;
    try {
        bytes = m_connection->get_input_stream()->read_bytes_finish(result);
    } catch (const Glib::Error&) {
        // A cancelled read also lands here. Callers take null to mean that the connection is
        // closed already and just return.
        close();
        return {};
    }
    // An empty read is the peer's end of sending: an empty buffer, never a null one.
    return bytes ? bytes : Glib::Bytes::create(nullptr, 0);
}

void HttpConnection::received(const Glib::RefPtr<Gio::AsyncResult>& result)
{
    if (m_state != State::Reading)
        return;
    auto bytes = finishRead(result);
    if (!bytes)
        return;
    gsize size = 0;
    const char* data = static_cast<const char*>(bytes->get_data(size));
    if (!data || size == 0) {
        // The peer finished sending before the request was whole.
        close();
        return;
    }
    switch (m_reader.append(std::string_view(data, size))) {
    case HttpRequestReader::State::NeedMore:
        readMore();
        return;
    case HttpRequestReader::State::TooLarge:
        // The state changes first because send() ignores a response in any state but Answering.
        m_state = State::Answering;
        send({"413 Payload Too Large", std::nullopt, {}});
        return;
    case HttpRequestReader::State::Malformed:
        m_state = State::Answering;
        send({"400 Bad Request", std::nullopt, {}});
        return;
    case HttpRequestReader::State::Complete:
        break;
    }
    // Set before the handler runs, since it may reply at once from inside the call. The deadline
    // covers only the arrival of the request, so a slow handler isn't cut off by it.
    m_state = State::Answering;
    m_deadline.cancel();
    std::weak_ptr<HttpConnection> weak = weak_from_this();
    m_handler(m_reader.takeRequest(), [weak](LoopbackResponse response) {
        if (auto self = weak.lock())
            self->send(std::move(response));
    });
}

void HttpConnection::send(LoopbackResponse response)
{
    if (m_state != State::Answering)
        return;
    m_deadline.cancel();
    // The asynchronous write reads from this buffer without copying it, so it is a member and
    // stays untouched until the write has finished.
    m_outgoing = response.serialize();
    auto self = shared_from_this();
    m_connection->get_output_stream()->write_all_async(
        m_outgoing.data(), m_outgoing.size(),
        [self](const Glib::RefPtr<Gio::AsyncResult>& result) {
            gsize written = 0;
            try {
                self->m_connection->get_output_stream()->write_all_finish(result, written);
            } catch (const Glib::Error&) {
                // The peer went away; there is nobody left to tell.
                self->close();
                return;
            }
            self->drain();
        },
        m_cancellable);
}

void HttpConnection::drain()
{
    if (m_state != State::Answering)
        return;
    m_state = State::Draining;
    m_outgoing.clear();
    m_outgoing.shrink_to_fit();
    try {
        // The end of the response: the client reads it whole and then sees the end.
        m_connection->get_socket()->shutdown(false, true);
    } catch (const Glib::Error&) {
        close();
        return;
    }
    std::weak_ptr<HttpConnection> weak = weak_from_this();
    // Set once for the whole drain and not renewed by each read, so a client that keeps trickling
    // bytes is still closed after 2 seconds.
    m_deadline = m_time.after(drainSeconds, [weak] {
        if (auto self = weak.lock())
            self->close();
    });
    auto self = shared_from_this();
    m_connection->get_input_stream()->read_bytes_async(
        readChunk, [self](const Glib::RefPtr<Gio::AsyncResult>& result) { self->drained(result); }, m_cancellable);
}

void HttpConnection::drained(const Glib::RefPtr<Gio::AsyncResult>& result)
{
    if (m_state != State::Draining)
        return;
    auto bytes = finishRead(result);
    if (!bytes)
        return;
    gsize size = bytes->get_size();
    // With full 64 KiB reads, the 64th reaches exactly 4 MiB and reading goes on; the 65th passes
    // the limit and closes.
    m_dropped += size;
    // The client has finished, or has sent more than any request may hold.
    if (size == 0 || m_dropped > drainBytes) {
        close();
        return;
    }
    auto self = shared_from_this();
    m_connection->get_input_stream()->read_bytes_async(
        readChunk, [self](const Glib::RefPtr<Gio::AsyncResult>& result) { self->drained(result); }, m_cancellable);
}

void HttpConnection::close()
{
    if (m_state == State::Closed)
        return;
    // Set before cancelling, so that callbacks of cancelled reads find Closed and stop. A repeated
    // close() returns above, and the owner is told only once.
    m_state = State::Closed;
    m_deadline.cancel();
    m_cancellable->cancel();
    try {
        m_connection->close();
    } catch (const Glib::Error&) {
    }
    // The owner drops its reference here; pending callbacks hold their own.
    auto keep = shared_from_this();
    // Comes last, when the socket is already closed. `keep` holds the object until this method
    // returns, even if the owner's reference was the last one.
    if (m_closed)
        m_closed(this);
}

} // namespace vimek
