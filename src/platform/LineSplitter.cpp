#include "platform/LineSplitter.h"

#include <cstring>

namespace vimek {

LineSplitter::LineSplitter(std::size_t maxLineBytes)
    : m_maxLineBytes(maxLineBytes)
{
}

Result<void> LineSplitter::push(std::string_view piece, std::vector<std::string>& lines)
{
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
            lines.emplace_back(tail);
        } else {
            m_partial.append(tail);
            lines.push_back(std::move(m_partial));
            m_partial.clear();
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
    if (m_failed)
        return;
    if (!m_partial.empty()) {
        lines.push_back(std::move(m_partial));
        m_partial.clear();
    }
}

} // namespace vimek
