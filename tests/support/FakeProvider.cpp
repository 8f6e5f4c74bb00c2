/*
 * Runs a small HTTP server on a loopback port that plays a chat provider for tests. One thread
 * accepts connections and gives each its own thread, which reads a single request, records it,
 * chooses a reply and writes it out. A queued reply comes first, then the responder, then a
 * built-in answer that echoes the last user message. The recorded requests, the queue, the
 * responder and the list of threads are shared under one mutex. Socket reads wait in short polls
 * so that the stop flag set by the destructor is soon noticed.
 */
#include "FakeProvider.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstring>
#include <sstream>
#include <stdexcept>

namespace vimek::test {

using nlohmann::json;

namespace {

std::string lower(std::string text)
{
    // The parameter is an unsigned char because tolower is undefined for negative values, which a
    // plain char above 127 can have.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

bool endsWith(const std::string& text, const std::string& suffix)
{
    // The size test has to come first: with a shorter text the subtraction would wrap around and
    // compare would throw.
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

const char* reason(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 404:
        return "Not Found";
    case 429:
        return "Too Many Requests";
    case 500:
        return "Internal Server Error";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

bool sendAll(int fd, const std::string& data)
{
    std::size_t sent = 0;
    while (sent < data.size()) {
        // send may take only part of the data, so the loop goes on from what was accepted.
        // MSG_NOSIGNAL turns a client that has gone away into an error return instead of a SIGPIPE
        // that would end the test process.
        ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

// The text of the last user message, in either request format.
std::string lastUserText(const json& body)
{
    if (!body.is_object() || !body.contains("messages") || !body["messages"].is_array())
        return {};
    // Walks backwards so that the newest user message wins. One without any text is passed over
    // and the search goes on to older ones.
    for (auto it = body["messages"].rbegin(); it != body["messages"].rend(); ++it) {
        if (!it->is_object() || it->value("role", "") != "user")
            continue;
        const auto& content = (*it)["content"];
        if (content.is_string())
            return content.get<std::string>();
        if (content.is_array()) {
            for (const auto& block : content) {
                if (block.is_object() && block.value("type", "") == "text" && block["text"].is_string())
                    return block["text"].get<std::string>();
            }
        }
    }
    return {};
}

// Splits after each space and keeps the space, so the pieces joined together give the text back
// exactly: "You said: hi" becomes "You ", "said: " and "hi".
std::vector<std::string> words(const std::string& text)
{
    std::vector<std::string> pieces;
    std::string current;
    for (char c : text) {
        current.push_back(c);
        if (c == ' ') {
            pieces.push_back(current);
            current.clear();
        }
    }
    if (!current.empty())
        pieces.push_back(current);
    return pieces;
}

} // namespace

FakeReply FakeReply::json(int status, const nlohmann::json& body)
{
    return text(status, "application/json", body.dump());
}

FakeReply FakeReply::text(int status, std::string contentType, std::string body)
{
    FakeReply reply;
    reply.status = status;
    reply.headers.emplace_back("Content-Type", std::move(contentType));
    reply.chunks.push_back(std::move(body));
    return reply;
}

FakeReply FakeReply::events(std::vector<std::string> pieces)
{
    FakeReply reply;
    reply.headers.emplace_back("Content-Type", "text/event-stream");
    // Each piece becomes a chunk of its own on the wire, which lets a test choose where the stream
    // is split.
    reply.chunks = std::move(pieces);
    reply.chunked = true;
    return reply;
}

FakeReply FakeReply::redirect(int status, std::string location)
{
    // The body is built from the location before the next line moves it away.
    FakeReply reply = text(status, "text/plain", "Moved to " + location);
    reply.headers.emplace_back("Location", std::move(location));
    return reply;
}

std::optional<std::string> RecordedRequest::header(const std::string& lowerCaseName) const
{
    // Searches from the end, so the last of several equal headers is returned. The comparison is
    // exact because serve() stores names in lower case.
    for (auto it = headers.rbegin(); it != headers.rend(); ++it) {
        if (it->first == lowerCaseName)
            return it->second;
    }
    return std::nullopt;
}

json RecordedRequest::json() const
{
    // A body that is no JSON gives a discarded value instead of an exception, and is_object() is
    // false for it.
    return json::parse(body, nullptr, false);
}

FakeReply FakeProvider::defaultReply(const RecordedRequest& request)
{
    // Drops the query and is then matched by its ending, so any prefix passed to baseURL() works:
    // "/v1/models?limit=5" matches "/models".
    const std::string path = request.path.substr(0, request.path.find('?'));
    const auto body = request.json();
    // value() throws on anything but an object, hence the test before it here and for the model.
    const bool stream = body.is_object() && body.value("stream", false);
    const std::string answer = "You said: " + lastUserText(body);
    const std::string model = body.is_object() ? body.value("model", "fake-model") : "fake-model";

    if (endsWith(path, "/models"))
        return FakeReply::json(200, {{"data", {{{"id", "fake-large"}}, {{"id", "fake-small"}}}}});
    if (endsWith(path, "/messages") && request.method == "POST") {
        if (!stream) {
            return FakeReply::json(200,
                {{"id", "msg_fake"}, {"type", "message"}, {"role", "assistant"}, {"model", model},
                    {"content", {{{"type", "text"}, {"text", answer}}}}, {"stop_reason", "end_turn"}});
        }
        std::vector<std::string> pieces;
        // Frames one server-sent event; the blank line at its end is what makes a client dispatch
        // it.
        auto event = [&](const std::string& name, const nlohmann::json& data) {
            pieces.push_back("event: " + name + "\ndata: " + data.dump() + "\n\n");
        };
        event("message_start", {{"type", "message_start"}, {"message", {{"id", "msg_fake"}, {"model", model}}}});
        event("content_block_start",
            {{"type", "content_block_start"}, {"index", 0}, {"content_block", {{"type", "text"}, {"text", ""}}}});
        for (const auto& word : words(answer)) {
            event("content_block_delta",
                {{"type", "content_block_delta"}, {"index", 0}, {"delta", {{"type", "text_delta"}, {"text", word}}}});
        }
        event("content_block_stop", {{"type", "content_block_stop"}, {"index", 0}});
        event("message_delta", {{"type", "message_delta"}, {"delta", {{"stop_reason", "end_turn"}}}});
        event("message_stop", {{"type", "message_stop"}});
        return FakeReply::events(std::move(pieces));
    }
    if (endsWith(path, "/chat/completions") && request.method == "POST") {
        if (!stream) {
            return FakeReply::json(200,
                {{"id", "chatcmpl-fake"}, {"object", "chat.completion"}, {"model", model},
                    {"choices",
                        {{{"index", 0}, {"message", {{"role", "assistant"}, {"content", answer}}},
                            {"finish_reason", "stop"}}}}});
        }
        std::vector<std::string> pieces;
        for (const auto& word : words(answer)) {
            // The finish reason stays null while text is coming; only the closing chunk, whose
            // delta is empty, says "stop".
            nlohmann::json chunk = {{"choices", {{{"index", 0}, {"delta", {{"content", word}}}, {"finish_reason", nullptr}}}}};
            pieces.push_back("data: " + chunk.dump() + "\n\n");
        }
        nlohmann::json last = {{"choices", {{{"index", 0}, {"delta", nlohmann::json::object()}, {"finish_reason", "stop"}}}}};
        pieces.push_back("data: " + last.dump() + "\n\n");
        // The end marker is plain text, not JSON, so it can't go through dump() like the chunks
        // before it.
        pieces.push_back("data: [DONE]\n\n");
        return FakeReply::events(std::move(pieces));
    }
    return FakeReply::json(404, {{"error", {{"type", "not_found"}, {"message", "No such endpoint: " + path}}}});
}

FakeProvider::FakeProvider(int port)
{
    m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_listen < 0)
        throw std::runtime_error("socket failed");
    // Lets a fixed port be bound again while connections of an earlier run still linger in
    // TIME_WAIT.
    int yes = 1;
    ::setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    // Loopback only: nothing else may reach the fake, and it reaches nothing else.
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The destructor doesn't run when a constructor throws, so the socket is closed by hand here.
    if (::bind(m_listen, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(m_listen, 64) != 0) {
        ::close(m_listen);
        throw std::runtime_error(std::string("cannot listen on 127.0.0.1: ") + std::strerror(errno));
    }
    // With port 0 the system picks a free one, and getsockname tells which.
    socklen_t length = sizeof address;
    ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&address), &length);
    m_port = ntohs(address.sin_port);
    // Started last, because the loop uses the listening socket at once.
    m_acceptor = std::thread([this] { acceptLoop(); });
}

FakeProvider::~FakeProvider()
{
    // The order matters: the flag ends the accept loop, and only after that thread is joined can
    // no new connection thread appear in the list.
    m_stopping = true;
    if (m_acceptor.joinable())
        m_acceptor.join();
    ::close(m_listen);
    std::vector<std::thread> connections;
    {
        std::lock_guard lock(m_mutex);
        // The threads are taken out and joined without the lock, since serve() needs the same
        // mutex and would otherwise never finish.
        connections.swap(m_connections);
    }
    for (auto& thread : connections)
        thread.join();
}

std::string FakeProvider::baseURL(const std::string& prefix) const
{
    return "http://127.0.0.1:" + std::to_string(m_port) + prefix;
}

void FakeProvider::enqueue(FakeReply reply)
{
    std::lock_guard lock(m_mutex);
    // Each queued reply serves one request, oldest first.
    m_script.push_back(std::move(reply));
}

void FakeProvider::setResponder(Responder responder)
{
    std::lock_guard lock(m_mutex);
    // An empty responder brings the built-in answers back.
    m_responder = std::move(responder);
}

std::vector<RecordedRequest> FakeProvider::requests() const
{
    std::lock_guard lock(m_mutex);
    // Returns a copy, so a test can look through it while further requests are being recorded.
    return m_requests;
}

std::size_t FakeProvider::requestCount() const
{
    std::lock_guard lock(m_mutex);
    return m_requests.size();
}

void FakeProvider::clear()
{
    // The responder stays in place; only the recorded requests and the queued replies go.
    std::lock_guard lock(m_mutex);
    m_requests.clear();
    m_script.clear();
}

void FakeProvider::acceptLoop()
{
    while (!m_stopping) {
        pollfd entry{m_listen, POLLIN, 0};
        if (::poll(&entry, 1, 50) <= 0)
            continue;
        int fd = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        // Sends small pieces at once instead of holding them back to be merged, so the pauses
        // between them reach the client.
        int yes = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        std::lock_guard lock(m_mutex);
        // The connection's thread owns the descriptor and closes it after serve() returns, however
        // early. Finished threads stay in the list until the destructor joins them.
        m_connections.emplace_back([this, fd] {
            serve(fd);
            ::close(fd);
        });
    }
}

void FakeProvider::serve(int fd)
{
    // One request per connection: every answer says "Connection: close".
    std::string buffer;
    std::size_t headEnd = std::string::npos;
    char chunk[65536];
    while (headEnd == std::string::npos) {
        pollfd entry{fd, POLLIN, 0};
        if (m_stopping)
            return;
        if (::poll(&entry, 1, 50) <= 0)
            continue;
        ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
        if (n <= 0)
            return;
        buffer.append(chunk, static_cast<std::size_t>(n));
        // Searches the whole buffer each time, as the blank line may be split over two reads.
        headEnd = buffer.find("\r\n\r\n");
    }
    RecordedRequest request;
    std::istringstream head(buffer.substr(0, headEnd));
    std::string line;
    std::getline(head, line);
    {
        std::istringstream first(line);
        first >> request.method >> request.path;
    }
    std::size_t contentLength = 0;
    while (std::getline(head, line)) {
        // getline stops at the newline and leaves the carriage return of the line ending behind.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        auto colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        std::string name = lower(line.substr(0, colon));
        std::string value = line.substr(colon + 1);
        // For a value of blanks only the search gives npos, and erase then empties it.
        value.erase(0, value.find_first_not_of(" \t"));
        if (name == "content-length")
            contentLength = std::stoul(value);
        request.headers.emplace_back(std::move(name), std::move(value));
    }
    // Skips the four bytes of the blank line. The read that completed the head may already have
    // brought some of the body.
    request.body = buffer.substr(headEnd + 4);
    // Without a Content-Length the expected length is 0, and the body is whatever came along with
    // the head.
    while (request.body.size() < contentLength && !m_stopping) {
        pollfd entry{fd, POLLIN, 0};
        if (::poll(&entry, 1, 50) <= 0)
            continue;
        ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
        if (n <= 0)
            return;
        request.body.append(chunk, static_cast<std::size_t>(n));
    }

    std::optional<FakeReply> reply;
    Responder responder;
    {
        // Recording the request and taking its reply happen under one lock, so with several
        // connections the order of the records matches the order in which queued replies are
        // handed out.
        std::lock_guard lock(m_mutex);
        m_requests.push_back(request);
        if (!m_script.empty()) {
            reply = std::move(m_script.front());
            m_script.pop_front();
        }
        // Copied so that it runs without the lock and may itself call enqueue() or requests().
        responder = m_responder;
    }
    if (!reply)
        reply = responder ? responder(request) : defaultReply(request);
    write(fd, *reply);
}

void FakeProvider::write(int fd, const FakeReply& reply)
{
    if (reply.ending == FakeReply::Ending::DropBeforeHead)
        return;
    // Replies that don't end properly are always chunked. The missing final chunk then shows the
    // client that the body is incomplete.
    bool chunked = reply.chunked || reply.ending != FakeReply::Ending::Complete;
    std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " " + reason(reply.status) + "\r\n";
    for (const auto& [name, value] : reply.headers)
        head += name + ": " + value + "\r\n";
    if (chunked) {
        head += "Transfer-Encoding: chunked\r\n";
    } else {
        std::size_t length = 0;
        for (const auto& piece : reply.chunks)
            length += piece.size();
        head += "Content-Length: " + std::to_string(length) + "\r\n";
    }
    head += "Connection: close\r\n\r\n";
    if (!sendAll(fd, head))
        return;
    for (std::size_t i = 0; i < reply.chunks.size(); ++i) {
        const auto& piece = reply.chunks[i];
        if (reply.pauseMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(reply.pauseMs));
        // A chunk of size zero would end the body, so an empty piece sends nothing. Its pause has
        // already passed, which makes it a plain delay.
        if (piece.empty())
            continue;
        // A piece goes out as it stands unless it needs framing: a long answer is large.
        std::string framed;
        if (chunked) {
            // A drop announces more of its last chunk than it sends, so the connection
            // ends in the middle of the body, not between two chunks.
            bool cutShort = reply.ending == FakeReply::Ending::Drop && i + 1 == reply.chunks.size();
            char size[32];
            // Chunk sizes are hexadecimal. "hello" is announced as 5, but as 45 (5 + 64 = 69) when
            // it is the last piece of a drop.
            std::snprintf(size, sizeof size, "%zx\r\n", piece.size() + (cutShort ? 64 : 0));
            framed = size + piece + (cutShort ? "" : "\r\n");
        }
        if (!sendAll(fd, chunked ? framed : piece) || m_stopping)
            return;
    }
    switch (reply.ending) {
    case FakeReply::Ending::Complete:
        // The zero-sized chunk marks the regular end of a chunked body.
        if (chunked)
            sendAll(fd, "0\r\n\r\n");
        ::shutdown(fd, SHUT_WR);
        // Let the client read everything before the socket goes away.
        for (int i = 0; i < 100 && !m_stopping; ++i) {
            // Waits until the client closes its side, for at most about two seconds if it stays
            // silent.
            pollfd entry{fd, POLLIN, 0};
            if (::poll(&entry, 1, 20) > 0) {
                char sink[4096];
                if (::recv(fd, sink, sizeof sink, 0) <= 0)
                    break;
            }
        }
        break;
    case FakeReply::Ending::Hang:
        // Keeps the connection open with the body unfinished until the client gives up or the fake
        // is destroyed.
        while (!m_stopping) {
            pollfd entry{fd, POLLIN, 0};
            if (::poll(&entry, 1, 50) > 0) {
                char sink[4096];
                if (::recv(fd, sink, sizeof sink, 0) <= 0)
                    break;
            }
        }
        break;
    case FakeReply::Ending::Drop:
    case FakeReply::Ending::DropBeforeHead:
        ::shutdown(fd, SHUT_RDWR);
        break;
    }
}

} // namespace vimek::test
