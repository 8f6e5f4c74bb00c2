#include "PageServer.h"

#include <gio/gio.h>
#include <gtest/gtest.h>
#include <libsoup/soup.h>

using vimek::test::PageServer;

// The page server is what every engine test loads from, so prove it answers on loopback.
TEST(PageServer, ServesRegisteredPathsAndRecordsRequests)
{
    PageServer server;
    server.serveHtml("/hello", "<p>hi</p>");
    SoupSession* session = soup_session_new();
    for (auto [path, status] : {std::pair{"/hello", 200}, std::pair{"/missing", 404}}) {
        SoupMessage* message = soup_message_new("GET", server.url(path).c_str());
        // The server answers on this thread's main loop, so the request must be asynchronous.
        GBytes* bytes = nullptr;
        soup_session_send_and_read_async(session, message, G_PRIORITY_DEFAULT, nullptr,
            [](GObject* source, GAsyncResult* result, gpointer out) {
                *static_cast<GBytes**>(out) = soup_session_send_and_read_finish(SOUP_SESSION(source), result, nullptr);
            },
            &bytes);
        while (!bytes)
            g_main_context_iteration(nullptr, TRUE);
        EXPECT_EQ(static_cast<int>(soup_message_get_status(message)), status) << path;
        if (status == 200) {
            gsize size = 0;
            auto* data = static_cast<const char*>(g_bytes_get_data(bytes, &size));
            EXPECT_EQ(std::string(data, size), "<p>hi</p>");
        }
        g_bytes_unref(bytes);
        g_object_unref(message);
    }
    g_object_unref(session);
    EXPECT_EQ(server.hits("/hello"), 1);
    EXPECT_EQ(server.requests().size(), 2u);
    EXPECT_EQ(server.requests()[0].headers.count("host"), 1u);
}
