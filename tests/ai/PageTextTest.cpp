/*
 * Reads the text of tabs through pageText, with a local PageServer behind real HTTP requests and
 * fakes for the reader and the cookie store. Tests put responses on the server, open a tab on them
 * and call read, which runs the main loop until the text arrives. They cover PDFs made with cairo,
 * redirects and their cookies, size limits, and video pages whose captions become a transcript.
 * Since services is handed over on each read, a test can change a limit or the reader's text
 * between two reads.
 */
#include "../model/BrowserFixture.h"
#include "MainLoop.h"
#include "PageServer.h"
#include "FakePage.h"

#include "ai/PageText.h"
#include "platform/HttpClient.h"
#include "tab/Tab.h"

#include <cairo-pdf.h>
#include <cairo.h>

using namespace vimek;
using namespace vimek::test;

namespace {

// Cairo calls this for each piece of the PDF it writes. The length is passed on because the bytes
// may include zeros.
cairo_status_t appendTo(void* closure, const unsigned char* data, unsigned int length)
{
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// A PDF of one page per text; an empty text makes a page without text.
std::string makePDF(const std::vector<std::string>& pages)
{
    // The surface holds a pointer to this string and writes to it until it is finished, so it has
    // to outlive the surface.
    std::string data;
    cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(appendTo, &data, 300, 200);
    cairo_t* cr = cairo_create(surface);
    for (const auto& text : pages) {
        if (!text.empty()) {
            cairo_move_to(cr, 20, 50);
            cairo_set_font_size(cr, 12);
            cairo_show_text(cr, text.c_str());
        }
        // Runs for empty texts too, so that the blank page exists and later pages keep their
        // numbers.
        cairo_show_page(cr);
    }
    cairo_destroy(cr);
    // Finishing writes out the rest of the file, so `data` is complete only after this.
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
        // The prefix stops before the port, so the server matches whichever port it has, while
        // localhost gets nothing although it reaches the same server.
        done(url.starts_with("http://127.0.0.1:") ? "session=secret" : "");
    }
    // Every URL asked about, in order, including those that get no cookie. It is mutable because
    // cookieHeader is const.
    mutable std::vector<std::string> asked;
};

// The services keep a pointer to `http` and callbacks into this fixture, so `http` is declared
// before them and is destroyed after them.
struct PageTextRead : BrowserFixture {
    PageServer server;
    HttpClient http{10};
    PageTextServices services;
    std::shared_ptr<Browser> window = open();
    std::shared_ptr<OneCookieStore> store = std::make_shared<OneCookieStore>();
    std::string readerText = "Reader text";
    int readerCalls = 0;
    std::vector<std::size_t> readerLimits;

    PageTextRead()
    {
        services.http = &http;
        // Answers before it returns, so the call it hands back is an empty one. It looks up
        // readerText when called, which lets tests change the text after construction.
        services.readPage = [this](Tab&, std::size_t limit, std::function<void(std::string)> done) {
            ++readerCalls;
            readerLimits.push_back(limit);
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
        // The callback writes to a local by reference, so the call is held in this scope while the
        // loop runs.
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
    // The extension is in capitals, and the page in the middle is blank.
    servePDF("/doc.PDF", makePDF({"First page words", "", "Third page words"}));
    auto text = read(tabAt(server.url("/doc.PDF")));
    // rfind from position 0 can only match at the start, so this checks what the text begins with.
    EXPECT_EQ(text.rfind("\n\n## Page 1\n", 0), 0u) << text;
    EXPECT_NE(text.find("First page words"), std::string::npos);
    // The blank page gets no section, yet the one after it is still called page 3.
    EXPECT_EQ(text.find("## Page 2"), std::string::npos);
    EXPECT_NE(text.find("\n\n## Page 3\nThird page words"), std::string::npos) << text;
    EXPECT_EQ(readerCalls, 0);
    // Two line breaks, nine characters of heading and one more line break make exactly 12.
    EXPECT_EQ(read(tabAt(server.url("/doc.PDF")), 12), "\n\n## Page 1\n") << "the limit counts characters";
}

TEST_F(PageTextRead, NotAPDFFallsBackToTheReader)
{
    server.serveHtml("/fake.pdf", "<p>Not a document</p>");
    // The server sends HTML in spite of the path, so the reader's text is what comes back.
    EXPECT_EQ(read(tabAt(server.url("/fake.pdf?x=1"))), "Reader text");
    EXPECT_EQ(readerCalls, 1);
}

TEST_F(PageTextRead, ShortPageTriesTheDocumentLongPageDoesNot)
{
    // Neither the path nor the content type says PDF, so only the shortness of the reader's text
    // can lead to the document.
    servePDF("/viewer", makePDF({"Embedded document"}), "application/octet-stream");
    readerText = std::string(199, 'x');
    EXPECT_NE(read(tabAt(server.url("/viewer"))).find("Embedded document"), std::string::npos);
    EXPECT_EQ(server.hits("/viewer"), 1);
    // 200 characters is the first length that counts as enough: at 199 the document was fetched,
    // and here the hit count stays at 1.
    readerText = std::string(200, 'x');
    EXPECT_EQ(read(tabAt(server.url("/viewer"))), readerText);
    EXPECT_EQ(server.hits("/viewer"), 1);
}

TEST_F(PageTextRead, RedirectsAreFollowedByHandWithEachHostsOwnCookies)
{
    servePDF("/final.pdf", makePDF({"After the redirects"}));
    // The same server under another name, which makes it another host as far as cookies go.
    const auto elsewhere = server.url("/final.pdf", "localhost");
    server.serve("/hop", PageServer::Response{302, "text/plain", "", {{"Location", elsewhere}}});
    // The Location has no host, so it must be resolved against the address that sent it.
    server.serve("/start.pdf", PageServer::Response{302, "text/plain", "", {{"Location", "/hop"}}});
    EXPECT_NE(read(tabAt(server.url("/start.pdf"))).find("After the redirects"), std::string::npos);
    auto requests = server.requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].headers["cookie"], "session=secret");
    EXPECT_EQ(requests[1].headers["cookie"], "session=secret");
    // Uses count because operator[] would add the missing header.
    EXPECT_EQ(requests[2].headers.count("cookie"), 0u) << "the cookie of 127.0.0.1 never goes to localhost";
    // The store is asked anew for each hop, with that hop's own address.
    EXPECT_EQ(store->asked, (std::vector<std::string>{server.url("/start.pdf"), server.url("/hop"), elsewhere}));
}

TEST_F(PageTextRead, TooManyRedirectsOrTooMuchDataIsNoDocument)
{
    server.serve("/loop.pdf", PageServer::Response{302, "text/plain", "", {{"Location", "/loop.pdf"}}});
    EXPECT_EQ(read(tabAt(server.url("/loop.pdf"))), "Reader text");
    // The first request plus one for each redirect that was followed.
    EXPECT_EQ(server.hits("/loop.pdf"), redirectLimit + 1);

    const auto pdf = makePDF({"A large document"});
    servePDF("/large.pdf", pdf);
    // One byte too few refuses the document, while a limit equal to its size lets it through.
    services.pdfByteLimit = pdf.size() - 1;
    EXPECT_EQ(read(tabAt(server.url("/large.pdf"))), "Reader text");
    services.pdfByteLimit = pdf.size();
    EXPECT_NE(read(tabAt(server.url("/large.pdf"))).find("A large document"), std::string::npos);
}

TEST(Transcript, CaptionEventsBecomeTimedLines)
{
    // Times are cut to whole seconds: 1200 ms gives 0:01 and 61500 ms gives 1:01. The event
    // without segs adds no line, a line break inside a caption becomes a space, and a missing
    // start counts as 0:00 without moving the line to the front.
    const auto track = nlohmann::json{{"events",
        {{{"tStartMs", 1200}, {"segs", {{{"utf8", "Hello "}}, {{"utf8", "there,\nfriends"}}}}},
            {{"tStartMs", 61500}, {"dDurationMs", 10}},
            {{"tStartMs", 61500}, {"segs", {{{"utf8", "a minute in"}}}}},
            {{"segs", {{{"utf8", "no start"}}}}}}}};
    EXPECT_EQ(transcriptText(track.dump()), "[0:01] Hello there, friends\n[1:01] a minute in\n[0:00] no start");
    EXPECT_EQ(transcriptText(R"({"events":[{"segs":[{"utf8":"too short"}]}]})"), std::nullopt);
    EXPECT_EQ(transcriptText("<transcript>not json</transcript>"), std::nullopt);
    EXPECT_EQ(transcriptText(R"({"events":"none"})"), std::nullopt);
}

struct VideoPage : PageTextRead {
    VideoPage()
    {
        // Makes the test server count as the video site.
        services.videoDomain = "127.0.0.1";
        // Well over the 200 characters below which a page is also tried as a document, so no such
        // fetch disturbs the request counts.
        readerText = std::string(2500, 'p');
    }
    // A watch page whose player names `track` as its caption track.
    Tab& watchPage(const std::optional<std::string>& track)
    {
        auto& tab = tabAt(server.url("/watch?v=penguins"));
        auto* page = dynamic_cast<FakePage*>(tab.page());
        EXPECT_TRUE(page);
        // Takes a copy of the track, since the page keeps this callback after watchPage has
        // returned.
        page->scriptAnswer = [track](const std::string& script) -> std::optional<nlohmann::json> {
            if (script.find("captionTracks") == std::string::npos || !track)
                return nlohmann::json(nullptr);
            return nlohmann::json(*track);
        };
        return tab;
    }
    const std::string captions = nlohmann::json{{"events",
        {{{"tStartMs", 0}, {"segs", {{{"utf8", "Emperor penguins walk up to 120 kilometres."}}}}}}}}.dump();
};

TEST_F(VideoPage, ACaptionedWatchPageGivesItsStartThenTheTranscript)
{
    server.serve("/api/timedtext", PageServer::Response{200, "application/json", captions, {}});
    auto& tab = watchPage(server.url("/api/timedtext?v=penguins&lang=en"));
    const auto text = read(tab, 60000);
    EXPECT_EQ(text, readerText + "\n\n## Transcript (captions)\n[0:00] Emperor penguins walk up to 120 kilometres.");
    // On a captioned page the reader is asked only for the start, not for all 60000 characters.
    // The fake ignores the limit, so its whole text still appears above.
    EXPECT_EQ(readerLimits, std::vector<std::size_t>{videoPageLimit});
    const auto asked = server.requests().back();
    // The format is added to the query that the track's address already has.
    EXPECT_EQ(asked.query, "v=penguins&lang=en&fmt=json3");
    EXPECT_EQ(store->asked.back(), server.url("/api/timedtext?v=penguins&lang=en&fmt=json3"));
    // The whole is cut to the limit.
    EXPECT_EQ(read(watchPage(server.url("/api/timedtext?v=2")), 100), std::string(100, 'p'));
}

TEST_F(VideoPage, WithoutUsableCaptionsItIsAnOrdinaryPage)
{
    server.serve("/short", PageServer::Response{200, "application/json",
        R"({"events":[{"segs":[{"utf8":"Hi"}]}]})", {}});
    const auto elsewhere = server.url("/api/timedtext?v=1", "localhost");
    const std::vector<std::optional<std::string>> tracks = {
        std::nullopt, // no caption tracks
        server.url("/short"), // a transcript too short to count
        server.url("/missing"), // 404
        elsewhere, // a track on a host that is not the video site's
        "file:///etc/passwd",
    };
    for (const auto& track : tracks) {
        readerLimits.clear();
        // The track on localhost leads to this same server, so a fetch from it would raise the
        // count.
        const auto hits = server.requests().size();
        EXPECT_EQ(read(watchPage(track), 60000), readerText) << track.value_or("none");
        // A single entry with the full limit shows that the page was read once, as an ordinary
        // one.
        EXPECT_EQ(readerLimits, std::vector<std::size_t>{60000}) << track.value_or("none");
        if (track == elsewhere) {
            EXPECT_EQ(server.requests().size(), hits) << "nothing is fetched from another host";
        }
    }
}

} // namespace
