/*
 * Turns a broken expectation into an abort, which is how a harness tells the fuzzer that an input
 * matters. The UTF-8 and folder checks all end in fail, so they return only when they hold. Since
 * abort skips destructors, a failed run leaves its scratch folder on disk.
 */
#include "FuzzSupport.h"

#include <glib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace vimek::fuzz {

void fail(std::string_view what, std::string_view detail)
{
    std::fprintf(stderr, "fuzz check failed: %.*s\n", static_cast<int>(what.size()), what.data());
    if (!detail.empty()) {
        // Cuts by bytes: a detail of 400 is shown whole, one of 401 loses its last byte and gains
        // dots.
        auto shown = detail.substr(0, 400);
        std::fprintf(stderr, "  %.*s%s\n", static_cast<int>(shown.size()), shown.data(), detail.size() > 400 ? "..." : "");
    }
    std::abort();
}

bool isValidUTF8(std::string_view text)
{
    return g_utf8_validate_len(text.data(), text.size(), nullptr);
}

void requireValidUTF8(std::string_view text, std::string_view what)
{
    if (!isValidUTF8(text))
        fail(std::string(what) + " is not valid UTF-8", text);
}

ScratchFolder::ScratchFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "vimek-fuzz-XXXXXX").string();
    // Fills in the X's within the string itself, so pattern holds the real name afterwards.
    if (!g_mkdtemp(pattern.data()))
        fail("cannot make a scratch folder", pattern);
    m_path = pattern;
}

ScratchFolder::~ScratchFolder()
{
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

void ScratchFolder::requireOnly(std::initializer_list<std::string_view> allowed) const
{
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(m_path, ec)) {
        std::string name = entry.path().filename().string();
        if (std::find(allowed.begin(), allowed.end(), name) == allowed.end())
            fail("something was written beside the parser's own files", name);
    }
    // Directory links are not followed by default, so one is reported here and not walked into.
    for (auto it = std::filesystem::recursive_directory_iterator(m_path, ec);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_symlink(ec))
            fail("a symbolic link was written", it->path().string());
    }
}

} // namespace vimek::fuzz
