#include "agent/server/HttpConnection.h"

#include <giomm/inputstream.h>
#include <giomm/outputstream.h>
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
    m_cancellable->cancel();
}

void HttpConnection::start(double headerDeadline, double requestDeadline)
{
    std::weak_ptr<HttpConnection> weak = weak_from_this();
    m_headerTimer = m_time.after(headerDeadline, [weak] {
        if (auto self = weak.lock(); self && !self->m_reader.hasHeaders())
            self->close();
    });
    m_requestTimer = m_time.after(requestDeadline, [weak] {
        if (auto self = weak.lock(); self && !self->m_handedOn)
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

void HttpConnection::received(const Glib::RefPtr<Gio::AsyncResult>& result)
{
    if (m_done)
        return;
    Glib::RefPtr<Glib::Bytes> bytes;
    try {
        bytes = m_connection->get_input_stream()->read_bytes_finish(result);
    } catch (const Glib::Error&) {
        close();
        return;
    }
    gsize size = 0;
    const char* data = bytes ? static_cast<const char*>(bytes->get_data(size)) : nullptr;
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
        m_handedOn = true;
        send({"413 Payload Too Large", std::nullopt, {}});
        return;
    case HttpRequestReader::State::Complete:
        break;
    }
    m_handedOn = true;
    m_headerTimer.cancel();
    m_requestTimer.cancel();
    std::weak_ptr<HttpConnection> weak = weak_from_this();
    m_handler(m_reader.takeRequest(), [weak](LoopbackResponse response) {
        if (auto self = weak.lock())
            self->send(std::move(response));
    });
}

void HttpConnection::send(LoopbackResponse response)
{
    if (m_done)
        return;
    m_headerTimer.cancel();
    m_requestTimer.cancel();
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
            }
            self->close();
        },
        m_cancellable);
}

void HttpConnection::close()
{
    if (m_done)
        return;
    m_done = true;
    m_headerTimer.cancel();
    m_requestTimer.cancel();
    m_cancellable->cancel();
    try {
        m_connection->close();
    } catch (const Glib::Error&) {
    }
    // The owner drops its reference here; pending callbacks hold their own.
    auto keep = shared_from_this();
    if (m_closed)
        m_closed(this);
}

} // namespace vimek
