// The program around one harness. Given files or folders, it runs each file once (the
// corpus replay); given nothing, it reads inputs from AFL++ in persistent mode when built
// by afl-g++-fast, else one input from standard input.

#include "FuzzSupport.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#ifdef __AFL_FUZZ_TESTCASE_LEN
__AFL_FUZZ_INIT();
#endif

namespace {

void runFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Printed first, so that a crash in the log follows the name of its input.
    std::fprintf(stderr, "input %s (%zu bytes)\n", file.c_str(), bytes.size());
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1) {
        std::size_t count = 0;
        for (int i = 1; i < argc; ++i) {
            std::filesystem::path given(argv[i]);
            if (std::filesystem::is_directory(given)) {
                std::vector<std::filesystem::path> files;
                for (const auto& entry : std::filesystem::recursive_directory_iterator(given))
                    if (entry.is_regular_file())
                        files.push_back(entry.path());
                std::sort(files.begin(), files.end());
                for (const auto& file : files) {
                    runFile(file);
                    ++count;
                }
            } else {
                runFile(given);
                ++count;
            }
        }
        std::fprintf(stderr, "%zu inputs passed\n", count);
        return 0;
    }
#ifdef __AFL_FUZZ_TESTCASE_LEN
    __AFL_INIT();
    unsigned char* buffer = __AFL_FUZZ_TESTCASE_BUF;
    while (__AFL_LOOP(10000))
        LLVMFuzzerTestOneInput(buffer, static_cast<std::size_t>(__AFL_FUZZ_TESTCASE_LEN));
#else
    std::string bytes((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
#endif
    return 0;
}
