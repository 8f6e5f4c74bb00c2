#pragma once

#include <functional>
#include <string>

typedef struct _GDBusConnection GDBusConnection;

namespace vimek {

class DesktopSearchIndex;

// The desktop's search provider (GNOME Shell's org.gnome.Shell.SearchProvider2) on the
// browser's own bus connection: it answers searches from the index of bookmarks and
// Reading List pages, and opens the page the user picks as a link from outside would.
class SearchProvider {
public:
    static constexpr const char* objectPath = "/org/vimek/Browser/SearchProvider";
    static constexpr int resultLimit = 20;

    struct Hooks {
        // Opens an address as links from other applications open.
        std::function<void(const std::string&)> open;
        // Brings the browser forward (the user chose to search in it).
        std::function<void()> activate;
    };

    SearchProvider(GDBusConnection* connection, const DesktopSearchIndex& index, Hooks hooks);
    ~SearchProvider();
    SearchProvider(const SearchProvider&) = delete;
    SearchProvider& operator=(const SearchProvider&) = delete;

    bool registered() const { return m_registration != 0; }

private:
    static void call(GDBusConnection*, const char*, const char*, const char*, const char* method, void* parameters,
        void* invocation, void* self);

    GDBusConnection* m_connection = nullptr;
    const DesktopSearchIndex& m_index;
    Hooks m_hooks;
    unsigned m_registration = 0;
};

} // namespace vimek
