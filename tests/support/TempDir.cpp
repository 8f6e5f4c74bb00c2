/*
 * Gives a test its own folder on disk and, through ScopedProfile, an environment whose XDG folders
 * lie inside such a folder. The environment belongs to the whole process, so code that reads these
 * variables must run while the ScopedProfile exists.
 */
#include "TempDir.h"

#include "platform/Paths.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace vimek::test {

TempDir::TempDir()
{
    // mkdtemp replaces the six X characters in place, so afterwards this string is the real path.
    std::string pattern = (std::filesystem::temp_directory_path() / "vimek-test-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    m_path = pattern;
}

TempDir::~TempDir()
{
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

void TempDir::write(const std::string& name, const std::string& content) const
{
    auto file = m_path / name;
    // Lets `name` contain subfolders, such as "a/b.txt".
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << content;
}

std::string TempDir::read(const std::string& name) const
{
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(m_path / name, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

ScopedProfile::ScopedProfile(const char* profileName)
{
    const char* names[4] = {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "VIMEK_PROFILE"};
    for (int i = 0; i < 4; ++i) {
        // Unset and empty are told apart, so the destructor can unset what was not there before.
        const char* old = std::getenv(names[i]);
        m_saved[i] = Saved{names[i], old != nullptr, old ? old : ""};
    }
    setenv("XDG_DATA_HOME", (m_root.path() / "data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (m_root.path() / "config").c_str(), 1);
    setenv("XDG_CACHE_HOME", (m_root.path() / "cache").c_str(), 1);
    if (profileName)
        setenv("VIMEK_PROFILE", profileName, 1);
    else
        unsetenv("VIMEK_PROFILE");
}

ScopedProfile::~ScopedProfile()
{
    // Runs before the member `m_root` is destroyed, so the variables point away from the folder by
    // the time it is removed.
    for (auto& saved : m_saved) {
        if (saved.had)
            setenv(saved.name.c_str(), saved.value.c_str(), 1);
        else
            unsetenv(saved.name.c_str());
    }
}

std::filesystem::path ScopedProfile::profile() const
{
    return paths::profileDirectory();
}

} // namespace vimek::test
