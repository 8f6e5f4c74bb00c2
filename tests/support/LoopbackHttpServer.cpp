/*
 * Answers requests on a loopback port with fixed responses looked up by exact path. The
 * constructor binds the port, serve fills the table, and handle runs from the main loop, noting
 * each request before it looks up the answer. No lock guards the table or the record, so both
 * belong to the thread that iterates the loop.
 */
#include "LoopbackHttpServer.h"

#include <libsoup/soup.h>

#include <stdexcept>

namespace vimek::test {

LoopbackHttpServer::LoopbackHttpServer()
{
    m_server = soup_server_new(nullptr, nullptr);
    GError* error = nullptr;
    GInetAddress* loopback = g_inet_address_new_loopback(G_SOCKET_FAMILY_IPV4);
    // Port 0 lets the system pick a free one; the number is read back below from the server's own
    // URI.
    GSocketAddress* address = g_inet_socket_address_new(loopback, 0);
    g_object_unref(loopback);
    bool listening = soup_server_listen(m_server, address, static_cast<SoupServerListenOptions>(0), &error);
    g_object_unref(address);
    if (!listening) {
        std::string message = error ? error->message : "cannot listen";
        g_clear_error(&error);
        throw std::runtime_error(message);
    }
    GSList* uris = soup_server_get_uris(m_server);
    if (uris)
        m_port = g_uri_get_port(static_cast<GUri*>(uris->data));
    g_slist_free_full(uris, reinterpret_cast<GDestroyNotify>(g_uri_unref));
    // The null path routes every request to handle, which gets this object's address and therefore
    // needs it to stay in place.
    soup_server_add_handler(m_server, nullptr, &LoopbackHttpServer::handle, this, nullptr);
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    soup_server_disconnect(m_server);
    g_object_unref(m_server);
}

void LoopbackHttpServer::serve(const std::string& path, Response response)
{
    m_responses[path] = std::move(response);
}

std::string LoopbackHttpServer::url(const std::string& path, const std::string& host) const
{
    return "http://" + host + ":" + std::to_string(m_port) + path;
}

int LoopbackHttpServer::requestCount(const std::string& path) const
{
    int count = 0;
    for (const auto& request : m_requests)
        count += request.path == path ? 1 : 0;
    return count;
}

void LoopbackHttpServer::handle(SoupServer*, SoupServerMessage* message, const char* path, GHashTable*, void* data)
{
    auto* self = static_cast<LoopbackHttpServer*>(data);
    const char* host = soup_message_headers_get_one(soup_server_message_get_request_headers(message), "Host");
    // Unknown paths are recorded too, so requestCount also counts requests that ended in a 404.
    self->m_requests.push_back({host ? host : "", path});
    auto it = self->m_responses.find(path);
    if (it == self->m_responses.end()) {
        soup_server_message_set_status(message, 404, nullptr);
        soup_server_message_set_response(message, "text/plain", SOUP_MEMORY_COPY, "not found", 9);
        return;
    }
    const Response& response = it->second;
    soup_server_message_set_status(message, static_cast<guint>(response.status), nullptr);
    // The body is copied, so a later serve may replace this entry while the answer is still going
    // out.
    soup_server_message_set_response(message, response.contentType.c_str(), SOUP_MEMORY_COPY,
        response.body.data(), response.body.size());
}

bool pumpMainLoopUntil(const std::function<bool()>& done, double seconds)
{
    gint64 deadline = g_get_monotonic_time() + static_cast<gint64>(seconds * G_USEC_PER_SEC);
    // The condition is tested before the deadline, so one that already holds succeeds even with
    // zero seconds.
    while (!done()) {
        if (g_get_monotonic_time() > deadline)
            return false;
        g_main_context_iteration(nullptr, FALSE);
        if (!done())
            g_usleep(1000);
    }
    return true;
}

} // namespace vimek::test
