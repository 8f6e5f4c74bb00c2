#include "platform/LineSplitter.h"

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
    for (std::size_t i = start; i < piece.size(); ++i) {
        char c = piece[i];
        if (c != '\n' && c != '\r')
            continue;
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
