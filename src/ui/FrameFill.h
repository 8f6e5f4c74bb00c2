#pragma once

#include <cstddef>
#include <limits>

namespace vimek {

// How much of a long list a view takes in while it fills over frames. GTK 4.8's list view
// makes rows for about two hundred items around its first, seen or not: the list takes a
// screenful first and the rest a step a frame, so its first frame waits only for the rows
// it shows. Past that cap more items make no more rows, and the rest come in at once.
class FrameFill {
public:
    FrameFill(std::size_t first, std::size_t step)
        : m_limit(first)
        , m_step(step)
    {
    }

    // How many of the wanted items the list holds now.
    std::size_t limit() const { return m_limit; }
    bool filling() const { return m_filling; }

    // Told how many items are wanted: true when they need frames to come in, and the caller
    // starts its frame callback, which calls step() each frame.
    bool starts(std::size_t wanted)
    {
        if (wanted <= m_limit || m_filling)
            return false;
        m_filling = true;
        m_skipFrame = true;
        return true;
    }

    // One frame's step; false once every item is in. The frame that shows the first
    // screenful goes by before more come in.
    bool step(std::size_t wanted)
    {
        if (m_skipFrame) {
            m_skipFrame = false;
            return true;
        }
        m_limit += m_step;
        if (m_limit >= wanted || m_limit > gtkRowCap)
            takeAll();
        return m_filling;
    }

    // From now on every item comes in at once (a list already on screen takes a new one
    // without waiting), unless it is still filling.
    void takeAllOnceFilled()
    {
        if (!m_filling)
            m_limit = std::numeric_limits<std::size_t>::max();
    }

private:
    void takeAll()
    {
        m_limit = std::numeric_limits<std::size_t>::max();
        m_filling = false;
    }

    // How many rows a GTK 4.8 list view makes around its first item, on screen or not.
    static constexpr std::size_t gtkRowCap = 205;

    std::size_t m_limit;
    std::size_t m_step;
    bool m_filling = false;
    bool m_skipFrame = false;
};

} // namespace vimek
