#include "../model/BrowserFixture.h"
#include "MainLoop.h"
#include "PageServer.h"

#include "ai/PageText.h"
#include "platform/HttpClient.h"
#include "tab/Tab.h"

#include <cairo-pdf.h>
#include <cairo.h>

using namespace vimek;
using namespace vimek::test;

namespace {

cairo_status_t appendTo(void* closure, const unsigned char* data, unsigned int length)
{
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// A PDF of one page per text; an empty text makes a page without text.
std::string makePDF(const std::vector<std::string>& pages)
{
    std::string data;
    cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(appendTo, &data, 300, 200);
    cairo_t* cr = cairo_create(surface);
    for (const auto& text : pages) {
        if (!text.empty()) {
            cairo_move_to(cr, 20, 50);
            cairo_set_font_size(cr, 12);
            cairo_show_text(cr, text.c_str());
        }
        cairo_show_page(cr);
    }
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    cairo_surface_destroy(surface);
    return data;
}

// A data store that has one cookie, for one host.
class OneCookieStore final : public WebsiteDataStore {
public:
    bool isPersistent() const override { return true; }
    void cookieHeader(const std::string& url, std::function<void(std::string)> done) const override
    {
        asked.push_back(url);
        done(url.starts_with("http://127.0.0.1:") ? "session=secret" : "");
    }
    mutable std::vector<std::string> asked;
};

struct PageTextRead : BrowserFixture {
    PageServer server;
    HttpClient http{10};
    PageTextServices services;
    std::shared_ptr<Browser> window = open();
    std::shared_ptr<OneCookieStore> store = std::make_shared<OneCookieStore>();
    std::string readerText = "Reader text";
    int readerCalls = 0;

    PageTextRead()
    {
        services.http = &http;
        services.readPage = [this](Tab&, std::size_t, std::function<void(std::string)> done) {
            ++readerCalls;
            done(readerText);
            return AICall();
        };
        services.storeOf = [this](Tab&) { return store; };
    }

    Tab& tabAt(const std::string& url)
    {
        auto record = window->freshRecord(url);
        auto& tab = window->openTab(window->makeTab(record));
        window->selectTab(tab);
        return tab;
    }

    std::string read(Tab& tab, std::size_t limit = 60000)
    {
        std::optional<std::string> text;
        AICall call = pageText(services, tab, limit, [&](std::string t) { text = std::move(t); });
        EXPECT_TRUE(runMainLoopUntil([&] { return text.has_value(); }, nullptr, 15));
        return text.value_or("<none>");
    }

    void servePDF(const std::string& path, const std::string& data, const std::string& type = "application/pdf")
    {
        server.serve(path, PageServer::Response{200, type, data, {}});
    }
};

TEST_F(PageTextRead, PDFPagesWithTextBecomeSections)
{
    servePDF("/doc.PDF", makePDF({"First page words", "", "Third page words"}));
    auto text = read(tabAt(server.url("/doc.PDF")));
    EXPECT_EQ(text.rfind("\n\n## Page 1\n", 0), 0u) << text;
    EXPECT_NE(text.find("First page words"), std::string::npos);
    EXPECT_EQ(text.find("## Page 2"), std::string::npos);
    EXPECT_NE(text.find("\n\n## Page 3\nThird page words"), std::string::npos) << text;
    EXPECT_EQ(readerCalls, 0);
    EXPECT_EQ(read(tabAt(server.url("/doc.PDF")), 12), "\n\n## Page 1\n") << "the limit counts characters";
}

TEST_F(PageTextRead, NotAPDFFallsBackToTheReader)
{
    server.serveHtml("/fake.pdf", "<p>Not a document</p>");
    EXPECT_EQ(read(tabAt(server.url("/fake.pdf?x=1"))), "Reader text");
    EXPECT_EQ(readerCalls, 1);
}

TEST_F(PageTextRead, ShortPageTriesTheDocumentLongPageDoesNot)
{
    servePDF("/viewer", makePDF({"Embedded document"}), "application/octet-stream");
    readerText = std::string(199, 'x');
    EXPECT_NE(read(tabAt(server.url("/viewer"))).find("Embedded document"), std::string::npos);
    EXPECT_EQ(server.hits("/viewer"), 1);
    readerText = std::string(200, 'x');
    EXPECT_EQ(read(tabAt(server.url("/viewer"))), readerText);
    EXPECT_EQ(server.hits("/viewer"), 1);
}

TEST_F(PageTextRead, RedirectsAreFollowedByHandWithEachHostsOwnCookies)
{
    servePDF("/final.pdf", makePDF({"After the redirects"}));
    const auto elsewhere = server.url("/final.pdf", "localhost");
    server.serve("/hop", PageServer::Response{302, "text/plain", "", {{"Location", elsewhere}}});
    server.serve("/start.pdf", PageServer::Response{302, "text/plain", "", {{"Location", "/hop"}}});
    EXPECT_NE(read(tabAt(server.url("/start.pdf"))).find("After the redirects"), std::string::npos);
    auto requests = server.requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].headers["cookie"], "session=secret");
    EXPECT_EQ(requests[1].headers["cookie"], "session=secret");
    EXPECT_EQ(requests[2].headers.count("cookie"), 0u) << "the cookie of 127.0.0.1 never goes to localhost";
    EXPECT_EQ(store->asked, (std::vector<std::string>{server.url("/start.pdf"), server.url("/hop"), elsewhere}));
}

TEST_F(PageTextRead, TooManyRedirectsOrTooMuchDataIsNoDocument)
{
    server.serve("/loop.pdf", PageServer::Response{302, "text/plain", "", {{"Location", "/loop.pdf"}}});
    EXPECT_EQ(read(tabAt(server.url("/loop.pdf"))), "Reader text");
    EXPECT_EQ(server.hits("/loop.pdf"), redirectLimit + 1);

    const auto pdf = makePDF({"A large document"});
    servePDF("/large.pdf", pdf);
    services.pdfByteLimit = pdf.size() - 1;
    EXPECT_EQ(read(tabAt(server.url("/large.pdf"))), "Reader text");
    services.pdfByteLimit = pdf.size();
    EXPECT_NE(read(tabAt(server.url("/large.pdf"))).find("A large document"), std::string::npos);
}

} // namespace
