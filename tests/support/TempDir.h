#pragma once

#include <filesystem>
#include <string>

namespace vimek::test {

// A fresh folder under the test run's temporary folder, removed again at the end.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

    void write(const std::string& name, const std::string& content) const;
    std::string read(const std::string& name) const;

private:
    std::filesystem::path m_path;
};

// Points XDG_DATA_HOME, XDG_CONFIG_HOME and XDG_CACHE_HOME at a TempDir for the life of
// the object and restores them afterwards, so profile folders land somewhere private.
class ScopedProfile {
public:
    explicit ScopedProfile(const char* profileName = nullptr);
    ~ScopedProfile();

    const TempDir& root() const { return m_root; }
    std::filesystem::path profile() const;

private:
    TempDir m_root;
    struct Saved {
        std::string name;
        bool had;
        std::string value;
    };
    Saved m_saved[4];
};

} // namespace vimek::test
