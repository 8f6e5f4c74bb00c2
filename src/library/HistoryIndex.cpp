/*
 * Empties and grows the open-addressed table, whose probing relies on a power-of-two capacity and
 * on empty cells to stop at.
 */
#include "library/HistoryIndex.h"

#include <utility>

namespace vimek {

void HistoryIndex::clear()
{
    m_cells.clear();
    m_size = 0;
}

void HistoryIndex::reserve(std::size_t count)
{
    std::size_t capacity = 16;
    // 100 entries ask for 200 cells and get 256.
    while (capacity < count * 2)
        capacity *= 2;
    if (capacity > m_cells.size())
        rehash(capacity);
}

void HistoryIndex::rehash(std::size_t capacity)
{
    // The cells keep their keys' hashes, so moving them needs no key.
    std::vector<Cell> old = std::exchange(m_cells, std::vector<Cell>(capacity));
    for (const Cell& cell : old) {
        if (cell.position == 0)
            continue;
        std::size_t i = cell.hash & mask();
        // Keys here are already distinct, so the first empty cell serves.
        while (m_cells[i].position != 0)
            i = (i + 1) & mask();
        m_cells[i] = cell;
    }
}

} // namespace vimek
