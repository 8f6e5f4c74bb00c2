/*
 * Serves scripted pages and slow or broken downloads from a libsoup server on the main loop. A
 * request enters through handle, which records it, then starts a stream if the path has one, else
 * runs the path's handler, else answers 404. Streams outlive handle: a timer feeds the paused
 * message piece by piece until the body is complete, the connection is cut or the client leaves.
 * The mutex covers the request record alone, not the tables of handlers and streams.
 */
#include "PageServer.h"

#include <libsoup/soup.h>

#include <algorithm>
#include <stdexcept>

namespace vimek::test {

namespace {

std::string lowercase(const char* text)
{
    std::string out = text;
    for (auto& c : out)
        c = static_cast<char>(g_ascii_tolower(c));
    return out;
}

} // namespace

PageServer::PageServer()
{
    m_server = soup_server_new(nullptr, nullptr);
    GError* error = nullptr;
    GInetAddress* loopback = g_inet_address_new_loopback(G_SOCKET_FAMILY_IPV4);
    GSocketAddress* address = g_inet_socket_address_new(loopback, 0);
    g_object_unref(loopback);
    // The address carries port 0, so the system chooses the port and m_port is learned from the
    // server's URI afterwards.
    if (!soup_server_listen(m_server, address, static_cast<SoupServerListenOptions>(0), &error)) {
        std::string message = error ? error->message : "listen failed";
        g_clear_error(&error);
        g_object_unref(address);
        throw std::runtime_error(message);
    }
    g_object_unref(address);
    GSList* uris = soup_server_get_uris(m_server);
    if (uris)
        m_port = g_uri_get_port(static_cast<GUri*>(uris->data));
    g_slist_free_full(uris, reinterpret_cast<GDestroyNotify>(g_uri_unref));
    soup_server_add_handler(
        m_server, nullptr,
        [](SoupServer* server, SoupServerMessage* message, const char* path, GHashTable* query, gpointer self) {
            handle(server, message, path, query, self);
        },
        this, nullptr);
}

PageServer::~PageServer()
{
    soup_server_disconnect(m_server);
    g_object_unref(m_server);
}

std::string PageServer::url(const std::string& path, const std::string& host) const
{
    return "http://" + host + ":" + std::to_string(m_port) + path;
}

void PageServer::serve(const std::string& path, Response response)
{
    // The fixed answer is wrapped as a handler holding its own copy, so handle has a single way to
    // produce a response.
    m_handlers[path] = [response](const Request&) { return response; };
}

void PageServer::serve(const std::string& path, Handler handler)
{
    m_handlers[path] = std::move(handler);
}

void PageServer::serveHtml(const std::string& path, const std::string& html)
{
    Response response;
    response.body = html;
    serve(path, response);
}

void PageServer::serveStream(const std::string& path, Stream stream) { m_streams[path] = std::move(stream); }

namespace {

// One streamed answer in progress; it ends when the body is complete, the connection is
// dropped on purpose, or the client goes away.
struct StreamState {
    // Borrowed, not referenced: the "finished" handler stops the timer before the message can go
    // away.
    SoupServerMessage* message;
    PageServer::Stream stream;
    // Points at the server's m_streamed, which adds up the bytes of every stream.
    size_t* counter;
    size_t sent = 0;
    // The timer's source id, or 0 when none is left to remove; removing a source twice would make
    // GLib log a CRITICAL.
    guint timer = 0;
    bool over = false;
};

// One timer tick. With total 100, chunk 40 and dropAfter 60, the ticks send 40, then 20, and the
// third closes the connection. Without dropAfter they send 40, 40 and 20, and the third also
// completes the body.
gboolean sendNextPiece(gpointer data)
{
    auto* state = static_cast<StreamState*>(data);
    if (state->over)
        return G_SOURCE_REMOVE;
    // A dropAfter beyond the total is capped to it, and the connection is still cut rather than
    // the body completed.
    size_t limit = state->stream.dropAfter ? std::min(*state->stream.dropAfter, state->stream.total) : state->stream.total;
    if (state->stream.dropAfter && state->sent >= limit) {
        // The network goes away mid-body.
        state->timer = 0;
        state->over = true;
        // Taking the connection away can end the message and with it the state, so both fields are
        // set first and the state is not touched again.
        GIOStream* connection = soup_server_message_steal_connection(state->message);
        g_io_stream_close(connection, nullptr, nullptr);
        g_object_unref(connection);
        return G_SOURCE_REMOVE;
    }
    auto* body = soup_server_message_get_response_body(state->message);
    size_t piece = std::min(state->stream.chunk, limit - state->sent);
    if (piece > 0) {
        std::string bytes(piece, state->stream.fill);
        soup_message_body_append(body, SOUP_MEMORY_COPY, bytes.data(), bytes.size());
        state->sent += piece;
        *state->counter += piece;
    }
    // Checked in the same tick as the last piece, so a total of 0 completes at once with an empty
    // body.
    if (!state->stream.dropAfter && state->sent >= state->stream.total) {
        state->timer = 0;
        soup_message_body_complete(body);
        soup_server_message_unpause(state->message);
        return G_SOURCE_REMOVE;
    }
    soup_server_message_unpause(state->message);
    return G_SOURCE_CONTINUE;
}

} // namespace

void PageServer::startStream(void* rawMessage, const Stream& stream)
{
    auto* message = static_cast<SoupServerMessage*>(rawMessage);
    soup_server_message_set_status(message, 200, nullptr);
    auto* headers = soup_server_message_get_response_headers(message);
    soup_message_headers_set_content_type(headers, stream.contentType.c_str(), nullptr);
    // These come after the content type, so a scripted header may override it, but before the
    // length or encoding, which have the last word.
    for (const auto& [key, value] : stream.headers)
        soup_message_headers_replace(headers, key.c_str(), value.c_str());
    if (stream.declareLength)
        soup_message_headers_set_content_length(headers, static_cast<goffset>(stream.total));
    else
        soup_message_headers_set_encoding(headers, SOUP_ENCODING_CHUNKED);
    auto* body = soup_server_message_get_response_body(message);
    // Pieces already written are let go instead of being kept for the whole length of the
    // download.
    soup_message_body_set_accumulate(body, FALSE);
    // The stream is copied, so calling serveStream again for this path does not change an answer
    // in progress.
    auto* state = new StreamState{message, stream, &m_streamed};
    // Two callbacks share the state: the first stops the ticks when the message finishes, the
    // second frees the state when the signal connection itself is destroyed.
    g_signal_connect_data(message, "finished", G_CALLBACK(+[](SoupServerMessage*, gpointer data) {
        auto* s = static_cast<StreamState*>(data);
        s->over = true;
        if (s->timer) {
            g_source_remove(s->timer);
            s->timer = 0;
        }
    }), state, +[](gpointer data, GClosure*) {
        auto* s = static_cast<StreamState*>(data);
        if (s->timer)
            g_source_remove(s->timer);
        delete s;
    }, static_cast<GConnectFlags>(0));
    // Without the pause libsoup would send the answer as soon as handle returns, before the timer
    // has supplied any of the body.
    soup_server_message_pause(message);
    state->timer = g_timeout_add(stream.intervalMs, sendNextPiece, state);
}

std::vector<PageServer::Request> PageServer::requests() const
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

// The query is stored apart from the path, so "/a" and "/a?x=1" both count as hits on "/a".
int PageServer::hits(const std::string& path) const
{
    std::lock_guard lock(m_mutex);
    int count = 0;
    for (const auto& r : m_requests)
        count += r.path == path;
    return count;
}

void PageServer::handle(SoupServer*, void* rawMessage, const char* path, void*, void* rawSelf)
{
    auto* self = static_cast<PageServer*>(rawSelf);
    auto* message = static_cast<SoupServerMessage*>(rawMessage);

    Request request;
    request.method = soup_server_message_get_method(message);
    request.path = path;
    GUri* uri = soup_server_message_get_uri(message);
    if (const char* q = g_uri_get_query(uri))
        request.query = q;
    SoupMessageHeadersIter iter;
    soup_message_headers_iter_init(&iter, soup_server_message_get_request_headers(message));
    const char* name;
    const char* value;
    // Names are lowered so tests can look them up in one spelling; of a repeated header, the last
    // value stays.
    while (soup_message_headers_iter_next(&iter, &name, &value))
        request.headers[lowercase(name)] = value;
    SoupMessageBody* body = soup_server_message_get_request_body(message);
    if (body && body->data)
        request.body.assign(body->data, static_cast<size_t>(body->length));
    {
        // The lock ends with this block, so a handler may call requests or hits without
        // deadlocking on the mutex.
        std::lock_guard lock(self->m_mutex);
        self->m_requests.push_back(request);
    }

    if (auto stream = self->m_streams.find(path); stream != self->m_streams.end()) {
        self->startStream(message, stream->second);
        return;
    }
    auto it = self->m_handlers.find(path);
    if (it == self->m_handlers.end()) {
        soup_server_message_set_status(message, 404, nullptr);
        soup_server_message_set_response(message, "text/plain", SOUP_MEMORY_COPY, "not found", 9);
        return;
    }
    Response response = it->second(request);
    soup_server_message_set_status(message, static_cast<guint>(response.status), nullptr);
    auto* headers = soup_server_message_get_response_headers(message);
    // Set before the response, whose contentType therefore replaces any Content-Type given here.
    for (const auto& [key, headerValue] : response.headers)
        soup_message_headers_replace(headers, key.c_str(), headerValue.c_str());
    soup_server_message_set_response(message, response.contentType.c_str(), SOUP_MEMORY_COPY,
        response.body.data(), response.body.size());
}

} // namespace vimek::test
