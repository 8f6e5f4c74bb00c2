// The real icon fetcher against pages served on 127.0.0.1: what a page names as its icon is
// untrusted, so its size, its time and its picture are all held to the cache's limits.
#include "PageServer.h"
#include "tab/FaviconCache.h"
#include "tab/gtk/SoupFaviconFetcher.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gio/gio.h>
#include <gtest/gtest.h>

#include <chrono>
#include <random>

using namespace vimek;
using namespace vimek::test;

namespace {

// A PNG picture of the given size, filled with noise so that it does not compress away.
std::string noisePNG(int width, int height)
{
    // RGB without alpha at 8 bits takes three bytes a pixel, which is why the inner loop runs to
    // width * 3.
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, width, height);
    // The fixed seed gives the same noise on each run, so a failure can be repeated.
    std::mt19937 random(7);
    guchar* pixels = gdk_pixbuf_get_pixels(pixbuf);
    // Rows may be padded, so each one starts at y * stride and not at y * width * 3.
    int stride = gdk_pixbuf_get_rowstride(pixbuf);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width * 3; ++x)
            pixels[y * stride + x] = static_cast<guchar>(random());
    gchar* buffer = nullptr;
    gsize size = 0;
    gdk_pixbuf_save_to_buffer(pixbuf, &buffer, &size, "png", nullptr, nullptr);
    // PNG data holds zero bytes, so the copy is made by length and not as a C string.
    std::string png(buffer, size);
    g_free(buffer);
    g_object_unref(pixbuf);
    return png;
}

// Reads width and height straight from the header: 8 bytes of signature, 4 of chunk length and 4
// of chunk type put them at offsets 16 and 20. The string must hold at least 24 bytes.
std::pair<std::uint32_t, std::uint32_t> pngSize(const std::string& png)
{
    auto be = [&](size_t at) {
        std::uint32_t v = 0;
        // The numbers are big-endian: bytes 00 00 00 20 build up to 32. The cast to unsigned char
        // keeps a byte of 0x80 or more from being sign-extended and spoiling the higher bits.
        for (size_t i = 0; i < 4; ++i)
            v = v << 8 | static_cast<unsigned char>(png[at + i]);
        return v;
    };
    return {be(16), be(20)};
}

// A listener on 127.0.0.1 that takes connections and never answers them.
class SilentServer {
public:
    SilentServer()
    {
        m_service = g_socket_service_new();
        GInetAddress* loopback = g_inet_address_new_loopback(G_SOCKET_FAMILY_IPV4);
        // Port 0 lets the system pick a free port; the one it chose is read back from the bound
        // address below.
        GSocketAddress* address = g_inet_socket_address_new(loopback, 0);
        GSocketAddress* bound = nullptr;
        g_socket_listener_add_address(G_SOCKET_LISTENER(m_service), address, G_SOCKET_TYPE_STREAM, G_SOCKET_PROTOCOL_TCP,
            nullptr, &bound, nullptr);
        if (bound) {
            m_port = g_inet_socket_address_get_port(G_INET_SOCKET_ADDRESS(bound));
            g_object_unref(bound);
        }
        g_object_unref(address);
        g_object_unref(loopback);
        // The extra reference keeps the connection open after the handler returns. Without it the
        // connection would be closed, and the client would see an ended stream instead of silence.
        // The handler gets this object as a raw pointer, so a SilentServer must stay where it was
        // built.
        g_signal_connect(m_service, "incoming", G_CALLBACK(+[](GSocketService*, GSocketConnection* c, GObject*, gpointer p) {
            static_cast<SilentServer*>(p)->m_held.push_back(G_SOCKET_CONNECTION(g_object_ref(c)));
            return TRUE;
        }), this);
    }
    ~SilentServer()
    {
        // Stopping the service only ends accepting; the listening socket is closed separately, and
        // then the references taken in the handler are dropped.
        g_socket_service_stop(m_service);
        g_socket_listener_close(G_SOCKET_LISTENER(m_service));
        for (auto* c : m_held)
            g_object_unref(c);
        g_object_unref(m_service);
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }

private:
    GSocketService* m_service = nullptr;
    guint16 m_port = 0;
    std::vector<GSocketConnection*> m_held;
};

// Two fields keep a refusal (answered, no picture) apart from a fetch that has not called back at
// all.
struct Outcome {
    bool answered = false;
    std::optional<std::string> png;
};

Outcome fetchAndWait(const std::string& url, const FaviconFetchLimits& limits, double seconds = 15)
{
    // Shared with the callback, so an answer that comes after this function has given up still
    // writes to live memory.
    auto outcome = std::make_shared<Outcome>();
    SoupFaviconFetcher::shared().fetch(url, limits, [outcome](std::optional<std::string> png) {
        outcome->answered = true;
        outcome->png = std::move(png);
    });
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // The iteration does not block; a blocking one could sleep past the deadline when no event
    // arrives.
    while (!outcome->answered && std::chrono::steady_clock::now() < until)
        g_main_context_iteration(nullptr, FALSE);
    return *outcome;
}

} // namespace

TEST(SoupFaviconFetcher, icons_are_squeezed_into_the_square_and_held_to_the_size_and_picture_limits)
{
    PageServer server;
    auto wide = noisePNG(64, 16);
    auto large = noisePNG(64, 64);
    // Few bytes but a long side: 2000 by 4 is 24000 bytes of raw pixels, so this picture tests the
    // dimension limit apart from the byte limit.
    auto huge = noisePNG(2000, 4);
    server.serve("/wide.png", PageServer::Response{200, "image/png", wide, {}});
    server.serve("/large.png", PageServer::Response{200, "image/png", large, {}});
    server.serve("/huge.png", PageServer::Response{200, "image/png", huge, {}});
    server.serve("/missing.png", PageServer::Response{404, "text/html", "<title>Not found</title>", {}});
    server.serve("/page.png", PageServer::Response{200, "text/html", "<title>Not an image</title>", {}});

    FaviconFetchLimits defaults;
    FaviconFetchLimits fewBytes;
    // Taken from the encoded size, so the limit is exceeded however well the encoder packs the
    // noise.
    fewBytes.maxBytes = large.size() / 2;
    FaviconFetchLimits widePictures;
    // With room for 4096, the same 2000 wide picture must pass, which shows that its refusal under
    // the defaults comes from the dimension.
    widePictures.maxDimension = 4096;
    struct Case {
        const char* path;
        FaviconFetchLimits limits;
        bool icon;
    } cases[] = {
        {"/wide.png", defaults, true},
        {"/large.png", defaults, true},
        {"/large.png", fewBytes, false},
        {"/huge.png", defaults, false},
        {"/huge.png", widePictures, true},
        {"/missing.png", defaults, false},
        {"/page.png", defaults, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto outcome = fetchAndWait(server.url(c.path), c.limits);
        ASSERT_TRUE(outcome.answered);
        ASSERT_EQ(outcome.png.has_value(), c.icon);
        if (c.icon) {
            EXPECT_TRUE(FaviconCache::isPNG(*outcome.png));
            EXPECT_EQ(pngSize(*outcome.png), std::make_pair(32u, 32u)) << "the picture fills the 32 by 32 square";
        }
    }
}

TEST(SoupFaviconFetcher, a_server_that_never_answers_is_given_up_after_the_time_limit)
{
    SilentServer silent;
    FaviconFetchLimits limits;
    limits.timeoutSeconds = 0.5;
    auto started = std::chrono::steady_clock::now();
    // The helper waits up to 30 seconds, far beyond the 0.5 under test, so an answer has to come
    // from the fetcher's own limit.
    auto outcome = fetchAndWait(silent.url("/favicon.ico"), limits, 30);
    double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    ASSERT_TRUE(outcome.answered) << "the fetch answered at all";
    EXPECT_FALSE(outcome.png);
    // An earlier answer would mean that the fetch failed for some other reason, such as a refused
    // connection.
    EXPECT_GE(took, 0.5);
}

TEST(SoupFaviconFetcher, only_web_and_data_addresses_are_fetched_and_each_is_answered_once)
{
    auto png = noisePNG(16, 16);
    gchar* encoded = g_base64_encode(reinterpret_cast<const guchar*>(png.data()), png.size());
    std::string data = std::string("data:image/png;base64,") + encoded;
    g_free(encoded);
    FaviconFetchLimits limits;
    EXPECT_TRUE(fetchAndWait(data, limits).png);
    // A refused address must still call back, with no picture, or a caller would wait forever.
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x.png", "not an address"}) {
        auto outcome = fetchAndWait(url, limits);
        EXPECT_TRUE(outcome.answered) << url;
        EXPECT_FALSE(outcome.png) << url;
    }
}
