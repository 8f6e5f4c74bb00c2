/*
 * Turns a window's spaces into a SpacesFile and back again. Export takes a snapshot, stamps it
 * with the time and writes it as HTML or JSON; import parses a file and adds its spaces, folders
 * and tabs to the window. The two command functions turn a private window away, then pass
 * exportSpaces or importSpaces to withChosenFile, which calls it once the chooser has answered.
 * Those two functions test for a private window again, as they can also be called directly.
 */
#include "app/SpacesExchange.h"

#include "app/ImportedTabs.h"
#include "library/LibraryEntry.h"
#include "model/Browser.h"
#include "platform/Counted.h"
#include "platform/Files.h"
#include "platform/TextCase.h"

#include <glib.h>

#include <algorithm>
#include <map>

namespace vimek {

namespace {

SpacesFileChooser& chooser()
{
    // Built on first use and shared by the setter and both commands; it stays empty until
    // setSpacesFileChooser fills it.
    static SpacesFileChooser held;
    return held;
}

// Runs `action` with the chosen file when one was chosen and the window is still open.
void withChosenFile(Browser& browser, const SpacesFileRequest& request, void (*action)(Browser&, const std::filesystem::path&))
{
    if (!chooser())
        return;
    // The answer may come after the window has closed, so the callback holds it weakly: it neither
    // keeps the window alive nor touches a dead one. The window must be owned by a shared_ptr, or
    // the lock below finds nothing.
    std::weak_ptr<Browser> weak = browser.weak_from_this();
    chooser()(browser, request, [weak, action](std::optional<std::filesystem::path> path) {
        if (auto window = weak.lock(); window && path)
            action(*window, *path);
    });
}

} // namespace

SpacesFile spacesFileOf(const Browser& browser)
{
    SpacesFile file;
    for (const auto& space : browser.spaces()) {
        SpacesFileSpace out;
        out.name = space.name;
        out.color = space.color;
        out.icon = space.icon;
        // A space without a folder list gets an empty one, so the loop and the lookup below need
        // no separate case.
        const auto folders = space.folders.value_or(std::vector<TabFolder>{});
        for (const auto& folder : folders)
            out.folders.push_back(folder.name);
        for (const auto& tab : browser.tabs()) {
            const auto& record = tab->record();
            // The window keeps its tabs in one list, so each space picks out its own by id.
            if (record.space != space.id || record.url.empty())
                continue;
            SpacesFileItem item;
            item.url = record.url;
            item.title = tab->displayTitle();
            item.pinned = record.pinned;
            item.favorite = record.isFavorite();
            if (record.folder) {
                // The file refers to folders by name, not id. An id that matches none of this
                // space's folders leaves the item without a folder.
                auto it = std::find_if(folders.begin(), folders.end(), [&](const TabFolder& f) { return f.id == *record.folder; });
                if (it != folders.end())
                    item.folder = it->name;
            }
            out.items.push_back(std::move(item));
        }
        file.spaces.push_back(std::move(out));
    }
    return file;
}

void exportSpaces(Browser& browser, const std::filesystem::path& path)
{
    if (browser.isPrivate())
        return browser.showToast("Private windows keep nothing, so there's nothing to export.");
    SpacesFile file = spacesFileOf(browser);
    file.exported = browser.time().now();
    // "Tabs.HTML" gives the bookmarks form; a name with no extension gives JSON.
    bool html = asciiLowered(path.extension().string()) == ".html";
    auto written = files::writeAtomically(path, html ? spacesHTML(file) : spacesJSON(file));
    if (!written)
        return browser.showToast("Couldn't save the file: " + written.error().message);
    size_t items = 0;
    for (const auto& space : file.spaces)
        items += space.items.size();
    browser.showToast("Exported " + std::to_string(file.spaces.size()) + " spaces, " + std::to_string(items) + " tabs.");
}

void importSpaces(Browser& browser, const std::filesystem::path& path)
{
    if (browser.isPrivate())
        return browser.showToast("Open a regular window to import.");
    auto bytes = files::read(path);
    std::optional<SpacesFile> file;
    // An unreadable file and one that doesn't parse both leave `file` empty and end in the same
    // toast.
    if (bytes)
        file = parseSpacesFile(*bytes, path.stem().string(), browser.time().now(), Browser::spacePalette());
    if (!file)
        return browser.showToast("That doesn't look like a spaces or bookmarks file.");

    size_t made = 0;
    for (size_t i = 0; i < file->spaces.size(); ++i) {
        const auto& space = file->spaces[i];
        browser.addSpace(space.name, importedSpaceColor(space.color, i), space.icon);
        // Relies on addSpace having made the new space the active one: this id ties the folders
        // and tabs below to it.
        Uuid spaceID = browser.activeSpaceID();
        std::map<std::string, Uuid> folderIDs;
        std::vector<TabFolder> folders;
        for (const auto& name : space.folders) {
            TabFolder folder;
            folder.name = name;
            // Items name their folder, while tabs need its id. When two folders share a name both
            // are kept, but the later one's id wins here.
            folderIDs[name] = folder.id;
            folders.push_back(std::move(folder));
        }
        if (!folders.empty())
            browser.updateSpace(spaceID, [&](Space& s) { s.folders = folders; });

        // The limit counts places in the file's list, not tabs made: of 3,005 items the last five
        // are not looked at, even if earlier ones were skipped.
        for (size_t n = 0; n < space.items.size() && n < importedTabLimit; ++n) {
            const auto& item = space.items[n];
            if (!importableTabAddress(item.url))
                continue;
            TabRecord record = browser.freshRecord(libraryURL(item.url).value_or(""));
            record.space = spaceID;
            record.title = item.title;
            // A favorite counts as pinned too, so it also gets a home address.
            record.pinned = item.pinned || item.favorite;
            if (record.pinned)
                record.homeURL = record.url;
            // A pinned item drops its folder, and a folder name the space doesn't list is ignored.
            if (item.folder && !item.pinned)
                if (auto it = folderIDs.find(*item.folder); it != folderIDs.end())
                    record.folder = it->second;
            if (item.favorite)
                record.favorite = true;
            browser.openTab(browser.makeTab(std::move(record)), browser.activeTab());
            browser.changed();
            ++made;
        }
    }
    // Covers spaces that brought no tabs, for which the loop above reported no change.
    browser.changed();
    browser.showToast("Brought in " + counted(file->spaces.size(), "space") + " and " + counted(made, "tab") + ".");
}

void setSpacesFileChooser(SpacesFileChooser chosen) { chooser() = std::move(chosen); }

void exportSpacesCommand(Browser& browser)
{
    // Tested before the chooser opens, so nobody picks a file name in vain.
    if (browser.isPrivate())
        return browser.showToast("Private windows keep nothing, so there's nothing to export.");
    withChosenFile(browser,
        {SpacesFileRequest::Kind::Save, "Export Spaces", "Vimek Spaces.json",
            "A readable file with your spaces, pins and tabs. Use .html for a bookmarks file any browser can import."},
        exportSpaces);
}

void importSpacesCommand(Browser& browser)
{
    if (browser.isPrivate())
        return browser.showToast("Open a regular window to import.");
    withChosenFile(browser,
        {SpacesFileRequest::Kind::Open, "Import Spaces", "", "An Vimek spaces file, or a bookmarks file from any browser."},
        importSpaces);
}

} // namespace vimek
