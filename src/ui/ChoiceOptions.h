#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vimek {

// The options of a pop-up choice or a segmented control: a value to write and the title
// shown for it, in display order. Neither control checks the current value against them.
template <typename T>
struct ChoiceOptions {
    std::vector<std::pair<T, std::string>> options;

    // The first option holding `value`, if any.
    std::optional<size_t> firstMatch(const T& value) const
    {
        for (size_t i = 0; i < options.size(); ++i) {
            if (options[i].first == value)
                return i;
        }
        return std::nullopt;
    }

    // The closed pop-up's title: the first matching option's, else "Choose".
    std::string title(const T& value) const
    {
        auto match = firstMatch(value);
        return match ? options[*match].second : std::string("Choose");
    }

    // Whether the entry at `index` carries the check mark (every option equal to the value).
    bool isSelected(size_t index, const T& value) const
    {
        size_t i = 0;
        for (const auto& option : options) {
            if (i++ == index)
                return option.first == value;
        }
        return false;
    }
};

} // namespace vimek
