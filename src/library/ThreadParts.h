#pragma once

#include <cstddef>
#include <functional>

namespace vimek {

// How many parts a large piece of work is worth cutting into: `wanted`, but no more than
// the machine has cores, and at least one.
std::size_t threadParts(std::size_t wanted);

// Runs `work(part)` for every part from 0 to `parts` - 1 and returns when all are done:
// part 0 on the calling thread, the others on threads of their own, or on the calling
// thread too when no more threads can be had.
void runInParts(std::size_t parts, const std::function<void(std::size_t part)>& work);

} // namespace vimek
