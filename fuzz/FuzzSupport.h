#pragma once

// What every harness shares: the entry point each one defines, the checks beyond "no
// crash" that fail a run loudly, and a scratch folder for parsers that write files.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

// Each harness defines this; it is handed one input, and anything it finds wrong aborts.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace vimek::fuzz {

inline std::string_view text(const std::uint8_t* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

// Ends the run with the reason, which the fuzzer counts as a crash and keeps the input of.
[[noreturn]] void fail(std::string_view what, std::string_view detail = {});

bool isValidUTF8(std::string_view text);
void requireValidUTF8(std::string_view text, std::string_view what);

// A fresh folder under the temporary folder, removed (with what is in it) afterwards.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    // Fails the run when the folder holds anything but `allowed` entries at its top (by
    // name), or a symbolic link anywhere: nothing is to be written beside what is named.
    void requireOnly(std::initializer_list<std::string_view> allowed) const;

private:
    std::filesystem::path m_path;
};

} // namespace vimek::fuzz
