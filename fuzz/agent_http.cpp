// The agent server's request reader, fed the input in pieces whose sizes the first bytes
// pick: a complete request holds exactly its declared body, and headers by lower-case name.
// The request then goes to the endpoint, as on the server ("@TOKEN@" and "@HOST@" in the
// input stand for the server's own), which answers 200 only to one whose Host, length and
// token each came once, on the path /mcp, without a transfer coding.

#include "AgentServerHarness.h"

#include "agent/server/HttpRequestReader.h"

#include <glib.h>

namespace {

void replaceAll(std::string& text, std::string_view placeholder, const std::string& value)
{
    for (auto at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + value.size()))
        text.replace(at, placeholder.size(), value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    std::size_t pieceSize = 1 + (data[0] | (data[1] << 8)) % 4096;
    auto& harness = vimek::fuzz::AgentServerHarness::shared();
    std::string input(vimek::fuzz::text(data + 2, size - 2));
    replaceAll(input, "@TOKEN@", harness.token);
    replaceAll(input, "@HOST@", harness.host());
    std::string_view rest = input;
    vimek::HttpRequestReader reader;
    auto state = reader.state();
    while (!rest.empty() && state == vimek::HttpRequestReader::State::NeedMore) {
        state = reader.append(rest.substr(0, pieceSize));
        rest.remove_prefix(std::min(pieceSize, rest.size()));
    }
    if (state != vimek::HttpRequestReader::State::Complete)
        return 0;
    const auto& request = reader.request();
    std::size_t declared = 0;
    if (vimek::HttpRequestReader::declaredLength(request.header("content-length"), declared)
        != vimek::HttpRequestReader::Length::Fine)
        vimek::fuzz::fail("a request whose length is malformed or over the limit was completed");
    if (request.body.size() != declared)
        vimek::fuzz::fail("the body is not of the declared length");
    for (const auto& [name, value] : request.headers) {
        vimek::fuzz::requireValidUTF8(name, "a header name");
        vimek::fuzz::requireValidUTF8(value, "a header value");
        gchar* lower = g_utf8_strdown(name.data(), static_cast<gssize>(name.size()));
        bool same = name == lower;
        g_free(lower);
        if (!same)
            vimek::fuzz::fail("a header name is not in lower case", name);
    }
    std::string wire = harness.answer(request);
    if (wire.starts_with("HTTP/1.1 200 ")) {
        for (const char* name : {"host", "content-length", "authorization"})
            if (request.repeated.contains(name))
                vimek::fuzz::fail(std::string("a request with two of ") + name + " was answered", input);
        if (!request.header("host") || request.header("transfer-encoding"))
            vimek::fuzz::fail("a request without Host or with a transfer coding was answered", input);
        std::string_view line = request.requestLine;
        auto space = line.find(' ');
        auto start = space == std::string_view::npos ? space : line.find_first_not_of(' ', space);
        auto path = start == std::string_view::npos ? std::string_view() : line.substr(start);
        if (path != "/mcp" && !path.starts_with("/mcp ") && !path.starts_with("/mcp?"))
            vimek::fuzz::fail("a request for another path was answered", line);
    }
    return 0;
}
