/*
 * Offers the sources to import from, brings a bookmarks file into the store and words the result.
 * Failures come back as an outcome with a message for the user.
 */
#include "settings/welcome/WelcomeImport.h"

#include "library/ArcSidebar.h"
#include "library/BookmarksHTML.h"
#include "platform/Files.h"

#include <glib.h>

namespace vimek {

std::vector<WelcomeSource> welcomeSources(const std::filesystem::path& root)
{
    std::vector<WelcomeSource> sources;
    std::error_code error;
    // With the error code passed, a path that can't be looked up counts as absent instead of
    // throwing.
    bool arc = std::filesystem::is_regular_file(root / arcSidebarPath, error);
    sources.push_back({WelcomeSource::Kind::Arc, "Arc", arc ? "Spaces, pins and open tabs" : "Not on this computer", arc});
    // A browser is listed only if it has bookmark files, while Arc stays listed when absent. The
    // source points at the browser's entry, which has to outlive it.
    for (const auto& browser : importableBrowsers()) {
        if (!profileBookmarkFiles(browser, root).empty())
            sources.push_back({WelcomeSource::Kind::Browser, browser.name, "Bookmarks from every profile", true, &browser});
    }
    sources.push_back({WelcomeSource::Kind::BookmarksFile, "A bookmarks file", "Exported as HTML by Firefox, Chromium or another browser", true});
    return sources;
}

ImportStatus importStatus(const WelcomeSource& source, const ImportOutcome& outcome)
{
    // Being brought over goes first and replaces the outcome's own message; being up to date keeps
    // that message but still counts as done.
    if (outcome.broughtOver)
        return {source.title + " brought over", true};
    if (outcome.upToDate)
        return {outcome.message, true};
    return {outcome.message, false};
}

ImportOutcome importBookmarksFile(Bookmarks& store, const std::filesystem::path& file)
{
    std::string name = file.stem().string();
    auto bytes = files::read(file);
    if (!bytes)
        return {false, "“" + file.filename().string() + "” couldn't be read: " + bytes.error().message};
    // Checked before the import, so a file that isn't UTF-8 leaves the store untouched. With the
    // length given, a zero byte fails too.
    if (!g_utf8_validate(bytes->data(), static_cast<gssize>(bytes->size()), nullptr))
        return {false, "“" + file.filename().string() + "” isn't a bookmarks file."};
    auto added = importBookmarksHTML(store, *bytes, name);
    if (!added)
        return {false, added.error().message};
    // An import without links succeeded as such, but is reported as nothing brought over.
    if (added->links == 0)
        return {false, "No bookmarks were found in “" + file.filename().string() + "”."
                + leftOutLinksNote(added->notWebAddresses)};
    return {true, "Brought over " + std::to_string(added->links) + " bookmark" + (added->links == 1 ? "" : "s") + " from “"
            + file.filename().string() + "”." + flattenedFoldersNote(added->flattenedFolders)
            + leftOutLinksNote(added->notWebAddresses)};
}

} // namespace vimek
