/*
 * Sends HTTP requests through a libsoup session and hands back the response head first, then the
 * body piece by piece. send() returns an HttpCall at once; when the head arrives, its callback
 * gets an HttpResponse holding the open stream, from which read() and readBody() take the bytes.
 * Each asynchronous step shares a small block between its owner and GLib. The owner cancels by
 * emptying the callback in that block, so a late completion finds nothing to call and only frees
 * what it holds.
 */
#include "platform/HttpClient.h"

#include <libsoup/soup.h>

#include <algorithm>
#include <strings.h>

namespace vimek {

namespace {

constexpr gsize readPieceBytes = 64 * 1024;

// The kind starts as Other and is narrowed only for the codes listed here, while the message stays
// GLib's own text. The error is only read; the caller still frees it.
HttpError classify(const GError* error)
{
    HttpError result{HttpFailure::Other, error ? error->message : "unknown error"};
    if (!error)
        return result;
    if (error->domain == G_IO_ERROR) {
        switch (error->code) {
        case G_IO_ERROR_CANCELLED:
            result.kind = HttpFailure::Cancelled;
            break;
        case G_IO_ERROR_CONNECTION_REFUSED:
            result.kind = HttpFailure::CannotConnect;
            break;
        case G_IO_ERROR_NETWORK_UNREACHABLE:
        case G_IO_ERROR_HOST_UNREACHABLE:
            result.kind = HttpFailure::Offline;
            break;
        case G_IO_ERROR_TIMED_OUT:
            result.kind = HttpFailure::TimedOut;
            break;
        case G_IO_ERROR_CONNECTION_CLOSED:
        case G_IO_ERROR_PARTIAL_INPUT:
            result.kind = HttpFailure::ConnectionLost;
            break;
        default:
            break;
        }
    } else if (error->domain == G_RESOLVER_ERROR) {
        result.kind = HttpFailure::CannotFindHost;
    } else if (error->domain == SOUP_SESSION_ERROR) {
        // libsoup reports a peer that closed before or while sending its head this way.
        if (error->code == SOUP_SESSION_ERROR_PARSING || error->code == SOUP_SESSION_ERROR_ENCODING)
            result.kind = HttpFailure::ConnectionLost;
    }
    return result;
}

bool sameName(std::string_view a, std::string_view b)
{
    // Sizes are compared first, so strncasecmp gets two views of equal length and never reads past
    // the end of either, though views need no terminating zero.
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

} // namespace

void HttpRequest::setHeader(std::string name, std::string value)
{
    // Earlier entries go whatever their case: setting "accept" after "Accept" leaves one entry, at
    // the end of the list.
    std::erase_if(headers, [&](const auto& h) { return sameName(h.first, name); });
    headers.emplace_back(std::move(name), std::move(value));
}

std::optional<std::string> HttpRequest::header(std::string_view name) const
{
    // Searched from the back, so with duplicates the last one wins, as it does when send()
    // replaces header by header.
    for (auto it = headers.rbegin(); it != headers.rend(); ++it) {
        if (sameName(it->first, name))
            return it->second;
    }
    return std::nullopt;
}

// One pending asynchronous step. The GLib callback owns a reference to it; the handle
// owns another, and drops `done` when cancelled so that nothing runs late.
struct HttpCall::State {
    GCancellable* cancellable = g_cancellable_new();
    SoupMessage* message = nullptr;
    HttpClient::ResponseCallback done;
    // Once set, cancel() leaves the cancellable alone: the exchange is over, and a response that
    // came of it has a cancellable of its own.
    bool finished = false;

    ~State()
    {
        g_clear_object(&message);
        g_object_unref(cancellable);
    }
};

HttpCall::HttpCall(std::shared_ptr<State> state)
    : m_state(std::move(state))
{
}

HttpCall& HttpCall::operator=(HttpCall&& other) noexcept
{
    if (this != &other) {
        // The call held so far is cancelled, not left running without a handle. The
        // self-assignment test above keeps a call from cancelling itself here.
        cancel();
        m_state = std::move(other.m_state);
    }
    return *this;
}

HttpCall::~HttpCall()
{
    cancel();
}

void HttpCall::cancel()
{
    if (!m_state)
        return;
    // Emptied before the cancel, because GLib still delivers a completion for a cancelled request;
    // that completion then finds no callback and only cleans up.
    m_state->done = nullptr;
    if (!m_state->finished)
        g_cancellable_cancel(m_state->cancellable);
    m_state.reset();
}

struct HttpResponse::Impl {
    struct Read {
        std::function<void(HttpResult<std::string>)> done;
    };

    SoupMessage* message = nullptr;
    GInputStream* stream = nullptr;
    GCancellable* cancellable = g_cancellable_new();
    std::shared_ptr<Read> pending;

    ~Impl()
    {
        // A read still under way completes after this object is gone. It looks only at the shared
        // Read block, where the empty callback tells it to discard its result.
        if (pending)
            pending->done = nullptr;
        g_cancellable_cancel(cancellable);
        g_clear_object(&stream);
        g_clear_object(&message);
        g_object_unref(cancellable);
    }
};

HttpResponse::HttpResponse(std::unique_ptr<Impl> impl)
    : m_impl(std::move(impl))
{
}

HttpResponse::~HttpResponse() = default;

int HttpResponse::status() const
{
    return static_cast<int>(soup_message_get_status(m_impl->message));
}

std::optional<std::string> HttpResponse::header(std::string_view name) const
{
    std::string key(name);
    const char* value = soup_message_headers_get_one(soup_message_get_response_headers(m_impl->message), key.c_str());
    if (!value)
        return std::nullopt;
    return std::string(value);
}

// Asks for one piece of at most 64 KiB; an empty string means the body has ended. Wait for one
// piece before asking for the next, as a GInputStream allows one outstanding operation at a time.
void HttpResponse::read(std::function<void(HttpResult<std::string>)> done)
{
    auto pending = std::make_shared<Impl::Read>();
    pending->done = std::move(done);
    m_impl->pending = pending;
    g_input_stream_read_bytes_async(
        m_impl->stream, readPieceBytes, G_PRIORITY_DEFAULT, m_impl->cancellable,
        [](GObject* source, GAsyncResult* result, gpointer data) {
            // Takes over the heap-allocated reference made for this operation, so that each return
            // below frees it.
            std::unique_ptr<std::shared_ptr<Impl::Read>> holder(static_cast<std::shared_ptr<Impl::Read>*>(data));
            GError* error = nullptr;
            GBytes* bytes = g_input_stream_read_bytes_finish(G_INPUT_STREAM(source), result, &error);
            // Moved out before it is called, since the callback may start the next read or destroy
            // the response; nothing after this point touches the Impl.
            auto callback = std::move((*holder)->done);
            (*holder)->done = nullptr;
            if (!callback) {
                // The response went away or was cancelled: nobody waits for this piece.
                if (bytes)
                    g_bytes_unref(bytes);
                g_clear_error(&error);
                return;
            }
            if (!bytes) {
                HttpError failure = classify(error);
                g_clear_error(&error);
                callback(std::unexpected(failure));
                return;
            }
            gsize size = 0;
            const char* bytesData = static_cast<const char*>(g_bytes_get_data(bytes, &size));
            // The data pointer of an empty block can be null, which std::string does not accept
            // even with size 0.
            std::string piece(bytesData ? bytesData : "", size);
            g_bytes_unref(bytes);
            callback(std::move(piece));
        },
        new std::shared_ptr<Impl::Read>(pending));
}

// Gathers the body up to limit bytes and calls done once, with the body or the first error. The
// Reader lives on through the pointer captured by each pending read, but the response is only
// borrowed: if it is destroyed early, done never runs.
void readBody(HttpResponse& response, std::size_t limit, std::function<void(HttpResult<HttpBody>)> done)
{
    struct Reader : std::enable_shared_from_this<Reader> {
        HttpResponse* response;
        std::size_t limit;
        HttpBody body;
        std::function<void(HttpResult<HttpBody>)> done;

        void next()
        {
            // The response owns the pending read; if it is destroyed, this never runs.
            response->read([self = shared_from_this()](HttpResult<std::string> piece) {
                if (!piece) {
                    self->done(std::unexpected(piece.error()));
                    return;
                }
                if (piece->empty()) {
                    self->done(std::move(self->body));
                    return;
                }
                // The stored bytes never exceed the limit, so this cannot wrap. With a limit of
                // 100 and 90 stored, room is 10: a piece of 10 fits and reading goes on, while one
                // of 11 is cut to 10 and marks the body truncated.
                std::size_t room = self->limit - self->body.bytes.size();
                if (piece->size() > room) {
                    self->body.bytes.append(*piece, 0, room);
                    self->body.truncated = true;
                    self->done(std::move(self->body));
                    return;
                }
                self->body.bytes.append(*piece);
                self->next();
            });
        }
    };
    auto reader = std::make_shared<Reader>();
    reader->response = &response;
    reader->limit = limit;
    reader->done = std::move(done);
    reader->next();
}

HttpClient::HttpClient(double timeoutSeconds)
{
    // Whole seconds and at least 1: 2.9 becomes 2, and 0, which libsoup takes as no timeout,
    // becomes 1.
    auto seconds = static_cast<guint>(std::max(1.0, timeoutSeconds));
    m_session = soup_session_new_with_options("timeout", seconds, "idle-timeout", 60u, nullptr);
    // No cookie jar, cache or authentication manager: nothing from one provider exchange
    // is kept for another.
    soup_session_remove_feature_by_type(m_session, SOUP_TYPE_AUTH_MANAGER);
}

HttpClient::~HttpClient()
{
    // Cancels what is still pending. A completion that arrives later uses its shared State and not
    // this client.
    soup_session_abort(m_session);
    g_object_unref(m_session);
}

// Starts the exchange and returns; done runs at most once, later, from the main loop. The caller
// must keep the returned handle for as long as it wants the answer, because destroying it cancels
// the call.
HttpCall HttpClient::send(const HttpRequest& request, ResponseCallback done)
{
    auto state = std::make_shared<HttpCall::State>();
    state->done = std::move(done);
    SoupMessage* message = soup_message_new(request.method.c_str(), request.url.c_str());
    if (!message) {
        // Reported on the main loop like every other result, never from inside send().
        g_idle_add_full(
            G_PRIORITY_DEFAULT,
            [](gpointer data) -> gboolean {
                auto* holder = static_cast<std::shared_ptr<HttpCall::State>*>(data);
                auto callback = std::move((*holder)->done);
                (*holder)->finished = true;
                if (callback)
                    callback(std::unexpected(HttpError{HttpFailure::Other, "not a valid address"}));
                return G_SOURCE_REMOVE;
            },
            new std::shared_ptr<HttpCall::State>(state),
            [](gpointer data) { delete static_cast<std::shared_ptr<HttpCall::State>*>(data); });
        return HttpCall(state);
    }
    // State takes over the reference from soup_message_new and releases it in its destructor.
    state->message = message;
    if (request.redirects == Redirects::Refuse)
        soup_message_add_flags(message, SOUP_MESSAGE_NO_REDIRECT);
    if (request.body) {
        // g_bytes_new copies the body, so the request need not outlive send().
        GBytes* bytes = g_bytes_new(request.body->data(), request.body->size());
        auto type = request.header("Content-Type");
        soup_message_set_request_body_from_bytes(message, type ? type->c_str() : nullptr, bytes);
        g_bytes_unref(bytes);
    }
    SoupMessageHeaders* headers = soup_message_get_request_headers(message);
    for (const auto& [name, value] : request.headers)
        soup_message_headers_replace(headers, name.c_str(), value.c_str());

    soup_session_send_async(
        m_session, message, G_PRIORITY_DEFAULT, state->cancellable,
        [](GObject* source, GAsyncResult* result, gpointer data) {
            // The holder keeps State alive to the end of this function, even if the callback
            // destroys the HttpCall.
            std::unique_ptr<std::shared_ptr<HttpCall::State>> holder(static_cast<std::shared_ptr<HttpCall::State>*>(data));
            auto& state = **holder;
            GError* error = nullptr;
            GInputStream* stream = soup_session_send_finish(SOUP_SESSION(source), result, &error);
            state.finished = true;
            auto callback = std::move(state.done);
            state.done = nullptr;
            // The call was cancelled, yet its result had to be collected above, since a stream or
            // an error may have come with it and must be released.
            if (!callback) {
                g_clear_object(&stream);
                g_clear_error(&error);
                return;
            }
            if (!stream) {
                HttpError failure = classify(error);
                g_clear_error(&error);
                callback(std::unexpected(failure));
                return;
            }
            auto impl = std::make_unique<HttpResponse::Impl>();
            // The response needs its own reference to the message because State drops its one when
            // the call ends; the stream's only reference simply passes over.
            impl->message = SOUP_MESSAGE(g_object_ref(state.message));
            impl->stream = stream;
            callback(std::make_unique<HttpResponse>(std::move(impl)));
        },
        new std::shared_ptr<HttpCall::State>(state));
    return HttpCall(state);
}

} // namespace vimek
