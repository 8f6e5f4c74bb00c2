#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace vimek::test {

// A plain TCP client on its own thread, so the test's main loop can serve it: sends the
// given pieces one after the other (with a short pause between them, so they arrive as
// separate packets), then reads until the server closes.
class RawClient {
public:
    RawClient(std::uint16_t port, std::vector<std::string> pieces, bool closeAfterSending = false);
    ~RawClient();

    bool finished() const { return m_finished; }
    // Everything the server sent, once finished().
    const std::string& received() const { return m_received; }
    bool connected() const { return m_connected; }
    // True once every piece went out.
    bool sent() const { return m_sent; }
    // Once finished(): whether the server ended the connection in order (every byte sent
    // was taken, and the reply ended with the end of the stream, not a reset).
    bool endedInOrder() const { return m_inOrder; }

private:
    std::string m_received;
    std::atomic<bool> m_finished {false};
    std::atomic<bool> m_connected {false};
    std::atomic<bool> m_sent {false};
    std::atomic<bool> m_inOrder {false};
    std::thread m_thread;
};

// The status line, the headers and the body of a raw reply.
struct RawReply {
    std::string statusLine;
    std::vector<std::string> headerLines;
    std::string body;

    static RawReply parse(const std::string& bytes);
    bool hasHeader(const std::string& line) const;
};

} // namespace vimek::test
