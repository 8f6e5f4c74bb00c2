#include "library/OtherBrowsers.h"

#include "library/ChromeBookmarks.h"
#include "library/FirefoxBookmarks.h"
#include "platform/Files.h"

#include <glib.h>

#include <algorithm>
#include <set>
#include <cstdlib>
#include <string_view>
#include <system_error>

namespace vimek {

namespace {

constexpr const char* configUnderHome = ".config";

// Chromium-family browsers (and newer Firefox) keep their profiles in the desktop's
// configuration folder. It is written under the home folder's usual name here, and
// looked for where the desktop keeps it as well (configFolders).
std::filesystem::path config(const char* folder) { return std::filesystem::path(configUnderHome) / folder; }

// Where a folder given under the home folder is looked for. One under ".config" is looked
// for in $XDG_CONFIG_HOME first, when that is set (only an absolute path counts, as the
// base-directory rules say), then under the home folder, where a profile made before the
// variable was set stays.
std::vector<std::filesystem::path> configFolders(const std::filesystem::path& relative,
    const std::filesystem::path& root)
{
    std::vector<std::filesystem::path> folders;
    auto part = relative.begin();
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    if (part != relative.end() && *part == std::filesystem::path(configUnderHome) && configHome && *configHome
        && std::filesystem::path(configHome).is_absolute()) {
        std::filesystem::path inConfig = configHome;
        for (++part; part != relative.end(); ++part)
            inConfig /= *part;
        folders.push_back(inConfig.lexically_normal());
    }
    auto underHome = root / relative;
    if (folders.empty() || folders.front() != underHome.lexically_normal())
        folders.push_back(std::move(underHome));
    return folders;
}

} // namespace

const std::vector<ImportableBrowser>& importableBrowsers()
{
    static const std::vector<ImportableBrowser> browsers = {
        {"Google Chrome", {config("google-chrome")}, BookmarkFormat::Chromium},
        {"Chrome Beta", {config("google-chrome-beta")}, BookmarkFormat::Chromium},
        {"Brave", {config("BraveSoftware/Brave-Browser"), "snap/brave/current/.config/BraveSoftware/Brave-Browser",
                      ".var/app/com.brave.Browser/config/BraveSoftware/Brave-Browser"},
            BookmarkFormat::Chromium},
        {"Microsoft Edge", {config("microsoft-edge"), ".var/app/com.microsoft.Edge/config/microsoft-edge"},
            BookmarkFormat::Chromium},
        {"Vivaldi", {config("vivaldi")}, BookmarkFormat::Chromium},
        {"Opera", {config("opera")}, BookmarkFormat::Chromium},
        {"Chromium", {config("chromium"), "snap/chromium/common/chromium", ".var/app/org.chromium.Chromium/config/chromium"},
            BookmarkFormat::Chromium},
        {"Firefox", {config("mozilla/firefox"), ".mozilla/firefox", "snap/firefox/common/.mozilla/firefox",
                        ".var/app/org.mozilla.firefox/.mozilla/firefox"},
            BookmarkFormat::Firefox},
        {"Zen", {".zen", ".var/app/app.zen_browser.zen/.zen"}, BookmarkFormat::Firefox},
    };
    return browsers;
}

std::filesystem::path importRoot()
{
    const char* test = std::getenv("VIMEK_TEST");
    const char* root = std::getenv("VIMEK_IMPORT_ROOT");
    if (test && std::string_view(test) == "1" && root)
        return root;
    return g_get_home_dir();
}

std::vector<std::filesystem::path> profileBookmarkFiles(const ImportableBrowser& browser,
    const std::filesystem::path& root)
{
    const char* fileName = browser.format == BookmarkFormat::Firefox ? "places.sqlite" : "Bookmarks";
    std::vector<std::filesystem::path> files;
    std::vector<std::filesystem::path> folders;
    for (const auto& relative : browser.folders)
        for (auto& folder : configFolders(relative, root))
            folders.push_back(std::move(folder));
    for (const auto& folder : folders) {
        std::vector<std::string> names;
        std::error_code error;
        for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
            names.push_back(it->path().filename().string());
        std::sort(names.begin(), names.end());
        std::erase_if(names, [](const std::string& name) { return name == "Guest Profile" || name == "System Profile"; });
        std::vector<std::filesystem::path> candidates{folder / fileName};
        for (const auto& name : names)
            candidates.push_back(folder / name / fileName);
        for (auto& candidate : candidates)
            if (std::filesystem::is_regular_file(candidate, error))
                files.push_back(std::move(candidate));
    }
    return files;
}

BookmarksRead profileBookmarks(const ImportableBrowser& browser, const std::filesystem::path& root)
{
    BookmarksRead read;
    std::set<std::string> seen;
    for (const auto& file : profileBookmarkFiles(browser, root)) {
        BookmarksRead found;
        if (browser.format == BookmarkFormat::Firefox) {
            if (auto places = readFirefoxBookmarks(file))
                found = std::move(*places);
            else
                read.unreadable.push_back(places.error().message);
        } else if (auto bytes = files::read(file); !bytes) {
            read.unreadable.push_back(bytes.error().message + ".");
        } else if (auto parsed = parseChromeBookmarks(*bytes); !parsed) {
            read.unreadable.push_back("Couldn't read " + file.string() + ". " + parsed.error().message);
        } else {
            found = std::move(*parsed);
        }
        read.notWebAddresses += found.notWebAddresses;
        for (auto& link : found.links) {
            if (seen.insert(link.first).second)
                read.links.push_back(std::move(link));
            else
                ++read.repeated;
        }
    }
    return read;
}

namespace {

std::string bookmarks(std::size_t n) { return std::to_string(n) + (n == 1 ? " bookmark" : " bookmarks"); }

} // namespace

std::string leftOutNote(const BookmarksRead& read)
{
    const std::size_t notWeb = read.notWebAddresses;
    const std::size_t repeated = read.repeated;
    const std::string notWebWhy = notWeb == 1 ? "isn't a web address" : "aren't web addresses";
    std::string note;
    if (notWeb && repeated)
        note = bookmarks(notWeb + repeated) + " were left out: " + std::to_string(notWeb) + " that " + notWebWhy
            + " and " + std::to_string(repeated) + (repeated == 1 ? " repeat." : " repeats.");
    else if (notWeb)
        note = bookmarks(notWeb) + " that " + notWebWhy + (notWeb == 1 ? " was" : " were") + " left out.";
    else if (repeated)
        note = std::to_string(repeated) + (repeated == 1 ? " repeated bookmark was" : " repeated bookmarks were") + " left out.";
    if (!read.unreadable.empty()) {
        if (!note.empty())
            note += " ";
        note += read.unreadable.front();
        if (read.unreadable.size() > 1)
            note += " " + std::to_string(read.unreadable.size() - 1) + " more bookmarks "
                + (read.unreadable.size() == 2 ? "file" : "files") + " couldn't be read either.";
    }
    return note;
}

} // namespace vimek
