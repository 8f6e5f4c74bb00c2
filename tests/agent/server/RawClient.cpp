/*
 * Plays the client's side of a connection with blocking sockets on a worker thread, while the
 * test's own thread runs the server. The worker reports through atomic flags and sets m_finished
 * last, so whoever has seen that flag can read the received bytes without a lock. RawReply then
 * splits those bytes at the first blank line into head and body.
 */
#include "RawClient.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>

namespace vimek::test {

RawClient::RawClient(std::uint16_t port, std::vector<std::string> pieces, bool closeAfterSending)
{
    m_thread = std::thread([this, port, pieces = std::move(pieces), closeAfterSending] {
        int fd = socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        // Without this the kernel could hold back a small piece and send it together with the next
        // one.
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        timeval timeout {20, 0};
        setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(port);
        if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
            m_connected = true;
            bool allSent = true;
            for (size_t i = 0; i < pieces.size(); ++i) {
                if (i > 0)
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
                const auto& piece = pieces[i];
                size_t offset = 0;
                while (offset < piece.size()) {
                    // send may take just part of a piece, hence the offset. MSG_NOSIGNAL turns a
                    // write to a closed connection into an error, where SIGPIPE would end the test
                    // process.
                    ssize_t n = send(fd, piece.data() + offset, piece.size() - offset, MSG_NOSIGNAL);
                    if (n <= 0) {
                        allSent = false;
                        break;
                    }
                    offset += static_cast<size_t>(n);
                }
            }
            m_sent = true;
            if (closeAfterSending)
                shutdown(fd, SHUT_WR);
            char buffer[65536];
            while (true) {
                ssize_t n = recv(fd, buffer, sizeof buffer, 0);
                if (n <= 0) {
                    // recv gives 0 at an orderly end of the stream and a negative value on a reset
                    // or after the 20 second timeout.
                    m_inOrder = allSent && n == 0;
                    break;
                }
                m_received.append(buffer, static_cast<size_t>(n));
            }
        }
        close(fd);
        m_finished = true;
    });
}

RawClient::~RawClient()
{
    if (m_thread.joinable())
        m_thread.join();
}

RawReply RawReply::parse(const std::string& bytes)
{
    RawReply reply;
    auto end = bytes.find("\r\n\r\n");
    std::string head = bytes.substr(0, end);
    if (end != std::string::npos)
        reply.body = bytes.substr(end + 4);
    size_t start = 0;
    bool first = true;
    // After the last line, start is head.size() + 2, which ends the loop. An empty head still
    // passes once and gives an empty status line.
    while (start <= head.size()) {
        auto lineEnd = head.find("\r\n", start);
        if (lineEnd == std::string::npos)
            lineEnd = head.size();
        std::string line = head.substr(start, lineEnd - start);
        if (first)
            reply.statusLine = line;
        else
            reply.headerLines.push_back(line);
        first = false;
        start = lineEnd + 2;
    }
    return reply;
}

bool RawReply::hasHeader(const std::string& line) const
{
    return std::find(headerLines.begin(), headerLines.end(), line) != headerLines.end();
}

} // namespace vimek::test
