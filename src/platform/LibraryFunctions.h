#pragma once

namespace vimek {

// A function of a shared library that the program opens only when it first needs it, by the
// library's run-time name (its SONAME), and keeps open for the rest of the run. Null when the
// library or the function cannot be found; the reason is logged. Safe from any thread.
void* libraryFunction(const char* library, const char* function);

// The same, as a pointer of the function's own type: libraryFunction<decltype(&f)>(lib, "f").
template <typename Function>
Function libraryFunction(const char* library, const char* function)
{
    return reinterpret_cast<Function>(libraryFunction(library, function));
}

} // namespace vimek
