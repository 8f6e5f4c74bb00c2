#pragma once

#include <expected>
#include <string>

namespace vimek {

// The one error type of fallible work: a message fit to show or log.
struct Error {
    std::string message;
};

template <typename T>
using Result = std::expected<T, Error>;

inline std::unexpected<Error> fail(std::string message)
{
    return std::unexpected<Error>(Error{std::move(message)});
}

} // namespace vimek
