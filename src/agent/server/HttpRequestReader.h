#pragma once

#include "agent/server/LoopbackRequest.h"

#include <string>
#include <string_view>

namespace vimek {

// Gathers the bytes of one connection into one request. There is no keep-alive, chunked
// coding or pipelining: bytes after the declared body are ignored. The header block and
// the body have limits of their own, so a body of the full 1 MiB fits after any headers.
class HttpRequestReader {
public:
    enum class State {
        NeedMore,
        Complete,
        TooLarge,
        // The head cannot be read one way only (a Content-Length that is not digits).
        Malformed,
    };

    // Adds received bytes; once Complete, TooLarge or Malformed, further bytes change nothing.
    State append(std::string_view bytes);

    State state() const { return m_state; }
    // True once the whole header block has arrived.
    bool hasHeaders() const { return m_headerEnd != std::string::npos; }
    // Valid once Complete.
    const LoopbackRequest& request() const { return m_request; }
    LoopbackRequest takeRequest() { return std::move(m_request); }

    static constexpr size_t maxHeaderBytes = 64 * 1024;
    static constexpr size_t maxBodyBytes = 1024 * 1024;

    // Splits a header block (without the blank line) into request line and headers.
    static LoopbackRequest parseHead(std::string_view block);
    // "content-length" as the server reads it: decimal digits only, as HTTP defines it
    // (none when the header is absent). Anything else ("+40", "-1", "5x", empty) is
    // Malformed; a value beyond maxBodyBytes is TooLarge.
    enum class Length { Fine, Malformed, TooLarge };
    static Length declaredLength(const std::string* value, size_t& length);

private:
    State m_state = State::NeedMore;
    std::string m_buffer;
    size_t m_searchFrom = 0;
    size_t m_headerEnd = std::string::npos;
    size_t m_bodyLength = 0;
    LoopbackRequest m_request;
};

} // namespace vimek
