/*
 * Splits work into numbered parts, starts the helpers first so they overlap with part 0, and joins
 * them before returning.
 */
#include "library/ThreadParts.h"

#include <algorithm>
#include <system_error>
#include <thread>
#include <vector>

namespace vimek {

std::size_t threadParts(std::size_t wanted)
{
    std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    // A `wanted` of 0 becomes 1, so callers can divide by the result.
    return std::clamp<std::size_t>(wanted, 1, cores);
}

void runInParts(std::size_t parts, const std::function<void(std::size_t part)>& work)
{
    std::vector<std::thread> helpers;
    std::size_t runHereFrom = parts;
    for (std::size_t part = 1; part < parts; ++part) {
        try {
            helpers.emplace_back(work, part);
        } catch (const std::system_error&) {
            // With 4 parts and no thread for part 2, parts 2 and 3 run here after part 0.
            runHereFrom = part;
            break;
        }
    }
    if (parts > 0)
        work(0);
    for (std::size_t part = runHereFrom; part < parts; ++part)
        work(part);
    for (auto& helper : helpers)
        helper.join();
}

} // namespace vimek
