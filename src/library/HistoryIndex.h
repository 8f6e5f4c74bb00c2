#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace vimek {

// The positions of a store's entries by their address. The table holds positions only and
// compares with the addresses where the store keeps them, so a hundred thousand entries
// need neither a second copy of every address nor an allocation each. Open addressing with
// linear probing, kept at most half full.
class HistoryIndex {
public:
    static constexpr std::size_t none = static_cast<std::size_t>(-1);

    void clear();
    void reserve(std::size_t count);
    std::size_t size() const { return m_size; }

    // The position of `key`, or `none`. `keyAt(position)` gives the key kept there.
    template <typename KeyAt>
    std::size_t find(std::string_view key, const KeyAt& keyAt) const
    {
        if (m_cells.empty())
            return none;
        std::uint32_t hash = hashOf(key);
        for (std::size_t i = hash & mask();; i = (i + 1) & mask()) {
            const Cell& cell = m_cells[i];
            if (cell.position == 0)
                return none;
            if (cell.hash == hash && keyAt(cell.position - 1) == key)
                return cell.position - 1;
        }
    }

    // Records `position` for `key`; gives false, changing nothing, when the key is there.
    template <typename KeyAt>
    bool insert(std::string_view key, std::size_t position, const KeyAt& keyAt)
    {
        if ((m_size + 1) * 2 > m_cells.size())
            rehash(std::max<std::size_t>(16, m_cells.size() * 2));
        std::uint32_t hash = hashOf(key);
        std::size_t i = hash & mask();
        for (;; i = (i + 1) & mask()) {
            const Cell& cell = m_cells[i];
            if (cell.position == 0)
                break;
            if (cell.hash == hash && keyAt(cell.position - 1) == key)
                return false;
        }
        m_cells[i] = Cell{hash, static_cast<std::uint32_t>(position + 1)};
        ++m_size;
        return true;
    }

private:
    struct Cell {
        std::uint32_t hash = 0;
        std::uint32_t position = 0; // one more than the position; 0 marks an empty cell
    };

    static std::uint32_t hashOf(std::string_view key)
    {
        return static_cast<std::uint32_t>(std::hash<std::string_view>{}(key));
    }
    std::size_t mask() const { return m_cells.size() - 1; }
    void rehash(std::size_t capacity);

    std::vector<Cell> m_cells;
    std::size_t m_size = 0;
};

} // namespace vimek
