/*
 * Fetches a site's icon over the network or out of a data address and gives the bytes to the
 * decoder. fetch checks the address, fills a Transfer and releases it as a raw pointer that
 * travels through the callbacks: sent first, then readNext and chunkRead in turn until the stream
 * ends. These paths meet in finish, which takes the pointer back, answers and frees it, so nothing
 * may touch a transfer after finish or fail. Data addresses skip the network and reach finish
 * through an idle callback.
 */
#include "tab/gtk/SoupFaviconFetcher.h"

#include "tab/gtk/IconDecoder.h"

#include <libsoup/soup.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace vimek {

// The handles stay null, and the timer 0, until their step is reached; the destructor releases
// just those that were set, so a transfer can end at any step.
struct SoupFaviconFetcher::Transfer {
    FaviconFetchLimits limits;
    std::function<void(std::optional<std::string>)> done;
    SoupMessage* message = nullptr;
    GInputStream* stream = nullptr;
    GCancellable* cancellable = g_cancellable_new();
    guint timeout = 0;
    std::vector<std::uint8_t> data;
    bool failed = false;

    ~Transfer()
    {
        if (timeout)
            g_source_remove(timeout);
        if (stream)
            g_object_unref(stream);
        if (message)
            g_object_unref(message);
        g_object_unref(cancellable);
    }

    // Decodes what arrived and answers; the transfer ends here.
    static void finish(Transfer* transfer)
    {
        // Owns the transfer until the function returns, so done runs while it still exists.
        std::unique_ptr<Transfer> owned(transfer);
        std::optional<std::string> icon;
        if (!transfer->failed && !transfer->data.empty())
            icon = decodeSiteIcon(transfer->data, transfer->limits.maxDimension);
        if (transfer->done)
            transfer->done(std::move(icon));
    }
    static void fail(Transfer* transfer)
    {
        transfer->failed = true;
        finish(transfer);
    }

    // One read is pending at a time: chunkRead asks for the next one after storing the last.
    static void readNext(Transfer* t)
    {
        g_input_stream_read_bytes_async(t->stream, 16384, G_PRIORITY_LOW, t->cancellable, chunkRead, t);
    }
    static void chunkRead(GObject* stream, GAsyncResult* result, gpointer p)
    {
        auto* t = static_cast<Transfer*>(p);
        GBytes* chunk = g_input_stream_read_bytes_finish(G_INPUT_STREAM(stream), result, nullptr);
        // Null is a failed read, including one the time limit cancelled. The normal end of the
        // stream is a chunk of size 0 instead.
        if (!chunk) {
            fail(t);
            return;
        }
        gsize size = 0;
        auto data = static_cast<const std::uint8_t*>(g_bytes_get_data(chunk, &size));
        // Stop as soon as the cap is passed, whatever the server said the length was.
        bool over = t->data.size() + size > t->limits.maxBytes;
        // With a cap of 20000 and 16384 bytes held, another 16384 would make 32768, so the chunk
        // is not stored and the fetch fails. Exactly 20000 would pass.
        if (size > 0 && !over)
            t->data.insert(t->data.end(), data, data + size);
        g_bytes_unref(chunk);
        if (over)
            fail(t);
        else if (size == 0)
            finish(t);
        else
            readNext(t);
    }
    static void sent(GObject* source, GAsyncResult* result, gpointer p)
    {
        auto* t = static_cast<Transfer*>(p);
        t->stream = soup_session_send_finish(SOUP_SESSION(source), result, nullptr);
        if (!t->stream || !SOUP_STATUS_IS_SUCCESSFUL(soup_message_get_status(t->message))) {
            fail(t);
            return;
        }
        // A response without a declared length gives 0 here and goes on, which is why chunkRead
        // counts the bytes too.
        goffset declared = soup_message_headers_get_content_length(soup_message_get_response_headers(t->message));
        if (declared > static_cast<goffset>(t->limits.maxBytes)) {
            fail(t);
            return;
        }
        readNext(t);
    }
};

SoupFaviconFetcher::SoupFaviconFetcher()
{
    // An icon request carries no cookies or credentials of any site: it has its own
    // session, which keeps nothing.
    m_session = soup_session_new();
}

SoupFaviconFetcher::~SoupFaviconFetcher()
{
    g_object_unref(m_session);
}

SoupFaviconFetcher& SoupFaviconFetcher::shared()
{
    static SoupFaviconFetcher fetcher;
    return fetcher;
}

bool SoupFaviconFetcher::isAcceptableAddress(const std::string& url)
{
    std::unique_ptr<GUri, decltype(&g_uri_unref)> uri(g_uri_parse(url.c_str(), G_URI_FLAGS_ENCODED, nullptr), g_uri_unref);
    if (!uri)
        return false;
    const char* scheme = g_uri_get_scheme(uri.get());
    if (g_ascii_strcasecmp(scheme, "data") == 0)
        return true;
    // The scheme is compared without regard to case. Unlike a data address, these two also need a
    // host that is not empty.
    if (g_ascii_strcasecmp(scheme, "http") != 0 && g_ascii_strcasecmp(scheme, "https") != 0)
        return false;
    const char* host = g_uri_get_host(uri.get());
    return host && *host;
}

void SoupFaviconFetcher::fetch(const std::string& url, const FaviconFetchLimits& limits,
    std::function<void(std::optional<std::string> png)> completion)
{
    auto transfer = std::make_unique<Transfer>();
    transfer->limits = limits;
    transfer->done = std::move(completion);

    if (!isAcceptableAddress(url)) {
        transfer->failed = true;
    } else if (g_ascii_strncasecmp(url.c_str(), "data:", 5) == 0) {
        // The size is checked on the text before it is decoded.
        if (url.size() > limits.maxBytes * 4 / 3 + 256) {
            // Base64 writes 3 bytes as 4 characters, and 256 characters are allowed on top: a cap
            // of 3000 bytes accepts an address of up to 4256 characters.
            transfer->failed = true;
        } else if (GBytes* bytes = soup_uri_decode_data_uri(url.c_str(), nullptr)) {
            gsize size = 0;
            auto p = static_cast<const std::uint8_t*>(g_bytes_get_data(bytes, &size));
            // A body over the cap, like one that can't be decoded, leaves data empty, and finish
            // answers that with none.
            if (size <= limits.maxBytes)
                transfer->data.assign(p, p + size);
            g_bytes_unref(bytes);
        }
    } else {
        transfer->message = soup_message_new(SOUP_METHOD_GET, url.c_str());
        transfer->failed = transfer->message == nullptr;
    }
    if (!transfer->message) {
        // Still answered on a later turn of the main loop, like a download.
        g_idle_add_once([](gpointer p) { Transfer::finish(static_cast<Transfer*>(p)); }, transfer.release());
        return;
    }

    // The whole fetch, from the request to the last byte, has the time limit: a server
    // that answers slowly, or never, is given up and answers none.
    auto milliseconds = static_cast<guint>(std::max(0.0, std::ceil(limits.timeoutSeconds * 1000)));
    // The timer only cancels; the pending send or read then ends with an error and its callback
    // answers through fail. The id is cleared because a one-shot source is already gone, and the
    // destructor must not remove it again. A limit of 2.5 seconds gives 2500 milliseconds, a
    // negative one 0.
    transfer->timeout = g_timeout_add_once(milliseconds, [](gpointer p) {
        auto* t = static_cast<Transfer*>(p);
        t->timeout = 0;
        g_cancellable_cancel(t->cancellable);
    }, transfer.get());
    auto* raw = transfer.release();
    soup_session_send_async(m_session, raw->message, G_PRIORITY_LOW, raw->cancellable, Transfer::sent, raw);
}

} // namespace vimek
