/*
 * Feeds request bytes to HttpRequestReader, whole or in pieces, and checks the state after each
 * append: more needed, complete, malformed or too large. The parsed request is read only once the
 * state is complete. Two tests call parseHead directly, which takes the head without its closing
 * blank line, and the last one checks the exact bytes that LoopbackResponse writes.
 */
#include "agent/server/HttpRequestReader.h"
#include "agent/server/LoopbackResponse.h"

#include <gtest/gtest.h>

using namespace vimek;
using State = HttpRequestReader::State;

namespace {

// The length is written as given and not worked out from the body, so a test can declare a wrong
// or unreadable one.
std::string post(const std::string& contentLength, const std::string& body = {})
{
    return "POST /mcp HTTP/1.1\r\nContent-Length: " + contentLength + "\r\n\r\n" + body;
}

} // namespace

TEST(HttpRequestReader, DeclaredLengthDecidesBodyOrRefusal)
{
    const size_t limit = HttpRequestReader::maxBodyBytes;
    struct Case {
        const char* value;
        State state;
        size_t bodyLength;
    } cases[] = {
        {"5", State::Complete, 5},
        {"0", State::Complete, 0},
        {"005", State::Complete, 5},
        {"+5", State::Malformed, 0},
        {"+40", State::Malformed, 0},
        {"-0", State::Malformed, 0},
        {"-1", State::Malformed, 0},
        {"abc", State::Malformed, 0},
        {"5x", State::Malformed, 0},
        {"5 5", State::Malformed, 0},
        {"0x10", State::Malformed, 0},
        {"1048577", State::TooLarge, 0},
        {"99999999999999999999999", State::TooLarge, 0},
    };
    // Each row sends the same five bytes, "hello". "005" is plain decimal 5, and "0" completes
    // with an empty body. "+40" must fail as malformed: if the sign were accepted, the reader
    // would wait for 35 more bytes. A number too long for 64 bits is too large, not malformed.
    for (const auto& c : cases) {
        HttpRequestReader reader;
        EXPECT_EQ(reader.append(post(c.value, "hello")), c.state) << c.value;
        if (c.state == State::Complete) {
            EXPECT_EQ(reader.request().body, std::string("hello").substr(0, c.bodyLength)) << c.value;
        }
    }

    // A body of exactly the limit is accepted, whatever headers come before it.
    HttpRequestReader full;
    std::string head = "POST /mcp HTTP/1.1\r\nX-Padding: " + std::string(60000, 'p') + "\r\nContent-Length: "
        + std::to_string(limit) + "\r\n\r\n";
    // The head alone is not enough: the declared body is still to come.
    EXPECT_EQ(full.append(head), State::NeedMore);
    EXPECT_EQ(full.append(std::string(limit, 'b')), State::Complete);
    EXPECT_EQ(full.request().body.size(), limit);
}

TEST(HttpRequestReader, HeaderBlockHasItsOwnLimit)
{
    const size_t cap = HttpRequestReader::maxHeaderBytes;
    // A header block of exactly the cap is read ...
    std::string start = "POST /mcp HTTP/1.1\r\nX: ";
    // The cap counts from the request line to the last byte before the blank line, whose own four
    // bytes are extra.
    std::string atCap = start + std::string(cap - start.size(), 'h');
    HttpRequestReader fits;
    EXPECT_EQ(fits.append(atCap + "\r\n\r\n"), State::Complete);
    // ... one byte more is refused, even when it arrives in small pieces without the blank line.
    HttpRequestReader over;
    std::string tooLong = atCap + "h\r\n\r\n";
    State state = State::NeedMore;
    for (size_t i = 0; i < tooLong.size() && state == State::NeedMore; i += 1000)
        state = over.append(std::string_view(tooLong).substr(i, 1000));
    EXPECT_EQ(state, State::TooLarge);
}

TEST(HttpRequestReader, AssemblesPiecesAndIgnoresBytesAfterTheBody)
{
    // The body is 11 bytes, 8 of JSON and 3 of XYZ, and a second request follows directly. The
    // head takes 42 bytes, so the first request ends at byte 53, and the three-byte piece that
    // completes it also carries the "G" of the next.
    std::string whole = post("11", "{\"id\":1}XYZ") + "GET /mcp HTTP/1.1\r\n\r\n";
    HttpRequestReader reader;
    State state = State::NeedMore;
    size_t pieces = 0;
    for (size_t i = 0; i < whole.size(); i += 3, ++pieces) {
        state = reader.append(std::string_view(whole).substr(i, 3));
        if (state != State::NeedMore)
            break;
    }
    ASSERT_EQ(state, State::Complete);
    EXPECT_GT(pieces, 5u);
    EXPECT_EQ(reader.request().body, "{\"id\":1}XYZ");
    EXPECT_EQ(reader.request().requestLine, "POST /mcp HTTP/1.1");
    // Further bytes don't start another request.
    EXPECT_EQ(reader.append("more"), State::Complete);
}

TEST(HttpRequestReader, HeaderNamesAndValues)
{
    auto request = HttpRequestReader::parseHead("GET /mcp HTTP/1.1\r\n"
                                                "Content-LENGTH:  7 \r\n"
                                                "Host: first\r\n"
                                                "host: second\r\n"
                                                "Host : spaced\r\n"
                                                "X-Tabbed:\t\u3000value\u00a0\t\r\n"
                                                "no colon here\r\n"
                                                "X-Colons: a:b:c");
    EXPECT_EQ(request.requestLine, "GET /mcp HTTP/1.1");
    EXPECT_EQ(*request.header("content-length"), "7");
    // The later of two lines wins and the name is listed as repeated (for the endpoint to
    // refuse); a space before the colon makes another name.
    EXPECT_EQ(*request.header("host"), "second");
    // "Host " with its space is a different name and doesn't count as another repeat.
    EXPECT_EQ(request.repeated, std::set<std::string>{"host"});
    EXPECT_EQ(*request.header("host "), "spaced");
    // Trimming takes off tabs, the ideographic space and the no-break space, not just plain
    // blanks.
    EXPECT_EQ(*request.header("x-tabbed"), "value");
    // Only the first colon splits name from value.
    EXPECT_EQ(*request.header("x-colons"), "a:b:c");
    // The five are content-length, host, "host " with the space, x-tabbed and x-colons; the line
    // without a colon is skipped.
    EXPECT_EQ(request.headers.size(), 5u);
}

TEST(HttpRequestReader, InvalidUtf8BecomesReplacementCharacters)
{
    auto request = HttpRequestReader::parseHead("POST /mcp HTTP/1.1\r\nHost: 127.0.0.1\xff:80");
    // The single bad byte becomes a single U+FFFD and the text around it stays, so the value no
    // longer equals a plain host and port.
    EXPECT_EQ(*request.header("host"), "127.0.0.1\uFFFD:80");
}

TEST(HttpRequestReader, MissingLengthMeansEmptyBody)
{
    HttpRequestReader reader;
    // Without a length the request is complete at the blank line, and the bytes after it are
    // dropped.
    EXPECT_EQ(reader.append("POST /mcp HTTP/1.1\r\nHost: x\r\n\r\n{\"ignored\":1}"), State::Complete);
    EXPECT_EQ(reader.request().body, "");
}

TEST(LoopbackResponse, SerializesHeadAndCompactBody)
{
    // With no body the length is still written, as 0, and extra headers come after the fixed ones.
    LoopbackResponse response {"405 Method Not Allowed", std::nullopt, {{"Allow", "POST"}}};
    EXPECT_EQ(response.serialize(),
        "HTTP/1.1 405 Method Not Allowed\r\nContent-Type: application/json\r\nContent-Length: 0\r\n"
        "Connection: close\r\nAllow: POST\r\n\r\n");
    // {"a":1} without spaces is 7 bytes, which the length has to match.
    LoopbackResponse withBody {"200 OK", json::Json {{"a", 1}}, {}};
    EXPECT_EQ(withBody.serialize(),
        "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 7\r\nConnection: close\r\n\r\n"
        "{\"a\":1}");
}
