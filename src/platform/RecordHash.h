#pragma once

#include "platform/Date.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace vimek {

// Mixes the hashes of a record's fields, in order, so that records that compare equal
// hash alike and records differing in any field seldom do.
struct RecordHasher {
    std::size_t seed = 0;

    template <typename T>
    void add(const T& value)
    {
        seed ^= std::hash<T>{}(value) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
    }
    void add(const Date& date) { add(date.seconds); }
    // No value and an empty value hash apart, as they compare apart.
    template <typename T>
    void add(const std::optional<T>& value)
    {
        add(value.has_value());
        if (value)
            add(*value);
    }
    template <typename T>
    void add(const std::vector<T>& values)
    {
        add(values.size());
        for (const auto& value : values)
            add(value);
    }
};

} // namespace vimek
