#pragma once

#include "MainLoop.h"
#include "platform/Error.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace vimek::test {

// Starts an asynchronous call and runs the main loop until it answers; a call that never
// answers fails the test and gives an error.
template <typename T>
Result<T> awaitResult(std::function<void(std::function<void(Result<T>)>)> start)
{
    std::optional<Result<T>> result;
    start([&](Result<T> r) { result = std::move(r); });
    EXPECT_TRUE(runMainLoopUntil([&] { return result.has_value(); }));
    return result ? std::move(*result) : std::unexpected(Error{"no answer"});
}

} // namespace vimek::test
