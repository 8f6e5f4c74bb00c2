/*
 * Fetches icons over libsoup, or decodes them straight from data addresses, into one
 * heap-allocated Transfer per request. The raw pointer to it travels through the asynchronous
 * callbacks, and each path through them ends in finish(), which decodes the bytes, frees
 * everything and answers the caller. A false return from fetch() means the request never started
 * and its callback will not run.
 */
#include "tab/SoupFaviconFetcher.h"

#include <libsoup/soup.h>

#include <memory>

namespace vimek {

struct SoupFaviconFetcher::Transfer {
    SoupFaviconFetcher* owner = nullptr;
    std::function<void(std::optional<SiteIcon>)> done;
    SoupMessage* message = nullptr;
    GInputStream* stream = nullptr;
    std::vector<std::uint8_t> data;
    // Set when the request failed or the size cap was passed; finish() then skips the decoder even
    // if some bytes have arrived.
    bool failed = false;
};

SoupFaviconFetcher::SoupFaviconFetcher()
{
    // An icon request carries no cookies or credentials of any site: it has its own
    // session, which keeps nothing.
    m_session = soup_session_new_with_options("timeout", timeoutSeconds, "idle-timeout", timeoutSeconds, nullptr);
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
    // A data address has no host, so it is accepted before the host check below.
    if (g_ascii_strcasecmp(scheme, "data") == 0)
        return true;
    if (g_ascii_strcasecmp(scheme, "http") != 0 && g_ascii_strcasecmp(scheme, "https") != 0)
        return false;
    const char* host = g_uri_get_host(uri.get());
    return host && *host;
}

void SoupFaviconFetcher::finish(Transfer* transfer)
{
    // Takes ownership back from the callbacks, so finish() may run once per transfer and the
    // caller must not touch the pointer afterwards.
    std::unique_ptr<Transfer> owned(transfer);
    std::optional<SiteIcon> icon;
    // Without an installed decoder, or with no bytes at all, the answer is none.
    if (!transfer->failed && !transfer->data.empty() && transfer->owner->m_decoder)
        icon = transfer->owner->m_decoder(transfer->data);
    if (transfer->stream)
        g_object_unref(transfer->stream);
    if (transfer->message)
        g_object_unref(transfer->message);
    // The callback comes last, when the stream and message references have already been given up.
    if (transfer->done)
        transfer->done(std::move(icon));
}

bool SoupFaviconFetcher::fetch(const std::string& url, std::function<void(std::optional<SiteIcon>)> done)
{
    if (!isAcceptableAddress(url))
        return false;
    auto transfer = std::make_unique<Transfer>();
    transfer->owner = this;
    transfer->done = std::move(done);

    // Base64 writes 3 bytes as 4 characters, so 524288 bytes take about 699050; with 256 more for
    // the header, text of up to 699306 characters goes on to be decoded.
    if (g_ascii_strncasecmp(url.c_str(), "data:", 5) == 0) {
        // The size is checked on the text before it is decoded.
        if (url.size() > maximumBytes * 4 / 3 + 256) {
            transfer->failed = true;
        } else if (GBytes* bytes = soup_uri_decode_data_uri(url.c_str(), nullptr)) {
            gsize size = 0;
            auto p = static_cast<const std::uint8_t*>(g_bytes_get_data(bytes, &size));
            // Data that is not base64 can decode to nearly as many bytes as it has characters, so
            // it may pass the length check and still be over the cap. The data then stays empty,
            // which finish() answers with none.
            if (size <= maximumBytes)
                transfer->data.assign(p, p + size);
            g_bytes_unref(bytes);
        }
        // Still answered on a later turn of the main loop, like a download.
        g_idle_add_once([](gpointer p) { finish(static_cast<Transfer*>(p)); }, transfer.release());
        return true;
    }

    transfer->message = soup_message_new(SOUP_METHOD_GET, url.c_str());
    // The transfer is still owned by the unique_ptr here, so returning frees it together with the
    // callback.
    if (!transfer->message)
        return false;
    // From here the pending request holds the transfer, until finish() takes it back.
    auto* raw = transfer.release();
    soup_session_send_async(m_session, raw->message, G_PRIORITY_LOW, nullptr,
        [](GObject* source, GAsyncResult* result, gpointer p) {
            auto* t = static_cast<Transfer*>(p);
            t->stream = soup_session_send_finish(SOUP_SESSION(source), result, nullptr);
            auto status = soup_message_get_status(t->message);
            // An error reply such as 404 also comes with a stream, whose body is not the icon, so
            // the status is checked as well.
            if (!t->stream || !SOUP_STATUS_IS_SUCCESSFUL(status)) {
                t->failed = true;
                finish(t);
                return;
            }
            // The length is 0 when the server sent none; such a reply passes this check and is
            // held to the cap while it is read.
            goffset declared = soup_message_headers_get_content_length(soup_message_get_response_headers(t->message));
            if (declared > static_cast<goffset>(maximumBytes)) {
                t->failed = true;
                finish(t);
                return;
            }
            // Read in chunks and stop as soon as the cap is passed, whatever the server said.
            struct Reader {
                static void next(Transfer* t)
                {
                    g_input_stream_read_bytes_async(t->stream, 16384, G_PRIORITY_LOW, nullptr, done, t);
                }
                static void done(GObject* stream, GAsyncResult* result, gpointer p)
                {
                    auto* t = static_cast<Transfer*>(p);
                    GBytes* chunk = g_input_stream_read_bytes_finish(G_INPUT_STREAM(stream), result, nullptr);
                    if (!chunk) {
                        t->failed = true;
                        finish(t);
                        return;
                    }
                    gsize size = 0;
                    auto data = static_cast<const std::uint8_t*>(g_bytes_get_data(chunk, &size));
                    // An empty chunk marks the end of the stream, the one way out of this loop
                    // that leaves failed unset.
                    if (size == 0) {
                        g_bytes_unref(chunk);
                        finish(t);
                        return;
                    }
                    // Checked before the chunk is added: with 520000 bytes held, a further 16384
                    // would make 536384, over 524288, and the whole icon is dropped rather than
                    // cut short.
                    if (t->data.size() + size > maximumBytes) {
                        g_bytes_unref(chunk);
                        t->failed = true;
                        finish(t);
                        return;
                    }
                    t->data.insert(t->data.end(), data, data + size);
                    g_bytes_unref(chunk);
                    next(t);
                }
            };
            Reader::next(t);
        },
        raw);
    return true;
}

void SoupFaviconFetcher::fetch(const std::string& url, const FaviconFetchLimits&,
    std::function<void(std::optional<std::string> png)> completion)
{
    // Shared because the other fetch() discards its callback uncalled when it returns false; the
    // copy kept here can then still answer with none, before this call returns.
    auto done = std::make_shared<std::function<void(std::optional<std::string>)>>(std::move(completion));
    bool started = fetch(url, [done](std::optional<SiteIcon> icon) {
        if (!*done)
            return;
        if (icon)
            (*done)(std::string(icon->png.begin(), icon->png.end()));
        else
            (*done)(std::nullopt);
    });
    if (!started && *done)
        (*done)(std::nullopt);
}

} // namespace vimek
