#include "platform/LineSplitter.h"

#include <cstring>

namespace vimek {

LineSplitter::LineSplitter(std::size_t maxLineBytes)
    : m_maxLineBytes(maxLineBytes)
{
}

Result<void> LineSplitter::push(std::string_view piece, std::vector<std::string>& lines)
{
    LineBatch batch;
    auto pushed = push(piece, batch);
    for (std::size_t i = 0; i < batch.size(); ++i)
        lines.emplace_back(batch[i]);
    return pushed;
}

Result<void> LineSplitter::push(std::string_view piece, LineBatch& lines)
{
    lines.m_lines.clear();
    if (m_failed)
        return fail("line too long");
    std::size_t start = 0;
    if (m_afterCR && !piece.empty()) {
        // The "\n" of a "\r\n" pair that was split between two pieces.
        if (piece.front() == '\n')
            start = 1;
        m_afterCR = false;
    }
    // Endings are found with memchr, which reads many bytes at a time: a streamed answer is
    // tens of thousands of short lines. The next "\n" is remembered, so a stream that ends
    // its lines with "\r" alone is not searched to its end once per line.
    const char* data = piece.data();
    std::size_t nextLF = 0;
    bool lfKnown = false;
    while (start < piece.size()) {
        if (!lfKnown || nextLF < start) {
            const void* lf = std::memchr(data + start, '\n', piece.size() - start);
            nextLF = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - data) : piece.size();
            lfKnown = true;
        }
        const void* cr = std::memchr(data + start, '\r', nextLF - start);
        std::size_t i = cr ? static_cast<std::size_t>(static_cast<const char*>(cr) - data) : nextLF;
        if (i == piece.size())
            break;
        char c = piece[i];
        std::string_view tail = piece.substr(start, i - start);
        if (m_partial.size() + tail.size() > m_maxLineBytes) {
            m_failed = true;
            return fail("line too long");
        }
        if (m_partial.empty()) {
            lines.m_lines.push_back(tail);
        } else {
            // Only the first line of a piece can have begun earlier, so the batch never
            // holds more than one joined line.
            m_partial.append(tail);
            std::swap(lines.m_joined, m_partial);
            m_partial.clear();
            lines.m_lines.push_back(lines.m_joined);
        }
        if (c == '\r') {
            if (i + 1 < piece.size()) {
                if (piece[i + 1] == '\n')
                    ++i;
            } else {
                m_afterCR = true;
            }
        }
        start = i + 1;
    }
    std::string_view rest = piece.substr(start);
    if (m_partial.size() + rest.size() > m_maxLineBytes) {
        m_failed = true;
        return fail("line too long");
    }
    m_partial.append(rest);
    return {};
}

void LineSplitter::finish(std::vector<std::string>& lines)
{
    LineBatch batch;
    finish(batch);
    for (std::size_t i = 0; i < batch.size(); ++i)
        lines.emplace_back(batch[i]);
}

void LineSplitter::finish(LineBatch& lines)
{
    lines.m_lines.clear();
    if (m_failed)
        return;
    if (!m_partial.empty()) {
        std::swap(lines.m_joined, m_partial);
        m_partial.clear();
        lines.m_lines.push_back(lines.m_joined);
    }
}

} // namespace vimek
