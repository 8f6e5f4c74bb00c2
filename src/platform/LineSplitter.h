#pragma once

#include "platform/Error.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vimek {

// The lines completed by one piece, without a copy of each: they point into the piece
// itself, except one begun in an earlier piece, which the batch holds. They stay valid
// while the piece and the batch do and until the batch is used again. A batch that is
// moved keeps its room for lines, not the lines themselves: it is filled again before use.
class LineBatch {
public:
    LineBatch() = default;
    LineBatch(const LineBatch&) = delete;
    LineBatch& operator=(const LineBatch&) = delete;
    LineBatch(LineBatch&&) noexcept = default;
    LineBatch& operator=(LineBatch&&) noexcept = default;

    std::size_t size() const { return m_lines.size(); }
    std::string_view operator[](std::size_t i) const { return m_lines[i]; }

private:
    friend class LineSplitter;
    std::string m_joined;
    std::vector<std::string_view> m_lines;
};

// Cuts a byte stream that arrives in arbitrary pieces into lines. A line ends with "\n",
// "\r\n" or a lone "\r" (as server-sent events allow); the ending is not part of the line.
// A "\r" at the end of one piece and a "\n" at the start of the next are one ending.
// A line longer than the limit fails the stream instead of growing without bound.
class LineSplitter {
public:
    explicit LineSplitter(std::size_t maxLineBytes);

    // Appends every line completed by `piece` to `lines`, in order. Fails, and gives
    // nothing more, once a line outgrows the limit. The lines are collected rather than
    // handed to a callback so that callers may act on them (and even go away) freely.
    Result<void> push(std::string_view piece, std::vector<std::string>& lines);
    // The same into `lines`, replacing what it held: for streams of many short lines.
    Result<void> push(std::string_view piece, LineBatch& lines);
    // The end of the stream: a last line without an ending is given too.
    void finish(std::vector<std::string>& lines);
    void finish(LineBatch& lines);

private:
    std::size_t m_maxLineBytes;
    std::string m_partial;
    bool m_afterCR = false;
    bool m_failed = false;
};

} // namespace vimek
