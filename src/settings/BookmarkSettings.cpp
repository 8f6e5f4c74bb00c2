/*
 * Carries out the actions of the bookmarks page on the shared store and reports how imports and
 * exports went. Rows and move targets are built afresh from the store's current tree and name
 * nodes by id, so the page has to ask again after a change. Every outcome of an import or export
 * ends in setNote(), which replaces the last note and signals the page. Deleting a filled folder
 * is the one action that finishes later, when its prompt is answered.
 */
#include "settings/BookmarkSettings.h"

#include "library/Bookmarks.h"
#include "library/BookmarksHTML.h"
#include "platform/Files.h"
#include "platform/HostNames.h"
#include "platform/Settings.h"

#include <glib.h>

#include <set>

namespace vimek {

namespace {

// Appends the nodes depth first, a folder's row before its contents, so that the flat list reads
// as a tree: folder A holding link b, followed by link c, gives A at depth 0, b at 1 and c at 0.
void addRows(const std::vector<Bookmark>& nodes, int depth, std::vector<BookmarkTreeRow>& rows)
{
    for (const auto& node : nodes) {
        rows.push_back({node.id, node.title, node.isFolder(), node.url ? displayHost(*node.url) : std::string(), depth});
        if (node.isFolder() && node.children)
            addRows(*node.children, depth + 1, rows);
    }
}

std::string quoted(const std::string& text) { return "\u201C" + text + "\u201D"; }

} // namespace

BookmarkSettings::BookmarkSettings(Bookmarks& bookmarks, Settings& settings, PromptPresenter& prompts,
    std::optional<WindowHandle> window)
    : m_bookmarks(bookmarks)
    , m_settings(settings)
    , m_prompts(prompts)
    , m_window(window)
{
}

bool BookmarkSettings::bar() const { return m_settings.boolValue("showBookmarksBar", false); }

void BookmarkSettings::setBar(bool on) { m_settings.set("showBookmarksBar", on); }

void BookmarkSettings::setNote(std::string text, bool error)
{
    // Text and flag are both set before the signal, so a listener reading them gets a matching
    // pair.
    m_note = std::move(text);
    m_noteIsError = error;
    m_noteChanged.emit();
}

std::string BookmarkSettings::treeTitle() const
{
    return "All bookmarks (" + std::to_string(bookmarkLinks(m_bookmarks.items()).size()) + ")";
}

std::vector<BookmarkTreeRow> BookmarkSettings::treeRows() const
{
    std::vector<BookmarkTreeRow> rows;
    addRows(m_bookmarks.items(), 0, rows);
    return rows;
}

std::vector<MoveTarget> BookmarkSettings::moveTargets(const Uuid& node) const
{
    // A folder can't go into itself or into a folder it holds: taken out of its place,
    // that folder would no longer be in the tree to receive it.
    std::set<Uuid> inside {node};
    if (const Bookmark* moved = findBookmark(m_bookmarks.items(), node); moved && moved->children) {
        std::vector<Bookmark> nested;
        collectBookmarkFolders(*moved->children, nested);
        for (const auto& folder : nested)
            inside.insert(folder.id);
    }
    std::vector<MoveTarget> targets {{std::nullopt, "Bookmarks Bar"}};
    std::vector<Bookmark> folders;
    collectBookmarkFolders(m_bookmarks.items(), folders);
    // With folder A holding folder B, and C beside A, moving A offers "Bookmarks Bar" and C, while
    // moving B offers "Bookmarks Bar", A and C.
    for (const auto& folder : folders)
        if (!inside.contains(folder.id))
            targets.push_back({folder.id, folder.title});
    return targets;
}

bool BookmarkSettings::addFolder(const std::string& name)
{
    if (name.empty())
        return false;
    return m_bookmarks.addFolder(name);
}

void BookmarkSettings::rename(const Uuid& node, const std::string& title) { m_bookmarks.retitle(node, title); }

void BookmarkSettings::settleRenames() { m_bookmarks.settleTitles(); }

void BookmarkSettings::move(const Uuid& node, std::optional<Uuid> folder) { m_bookmarks.move(node, folder); }

void BookmarkSettings::remove(const Uuid& node)
{
    // This points into the store's own tree, so it is not used after a removal, and the prompt's
    // answer works from the id instead.
    const Bookmark* found = findBookmark(m_bookmarks.items(), node);
    if (!found)
        return;
    if (!found->isFolder() || !found->children || found->children->empty()) {
        m_bookmarks.remove(node);
        return;
    }
    // Links are counted at any depth. A folder holding only empty folders gives 0 and the
    // "Everything in it is" wording; 1 gives "1 bookmark in it is", 3 gives "3 bookmarks in it
    // are".
    size_t links = bookmarkLinks(*found->children).size();
    PromptContent prompt;
    prompt.icon = "trash";
    prompt.title = "Delete " + quoted(found->title) + "?";
    prompt.message = (links == 0 ? std::string("Everything in it is")
                                 : std::to_string(links) + (links == 1 ? " bookmark in it is" : " bookmarks in it are"))
        + " deleted with it. This can't be undone.";
    prompt.buttons = {"Delete Folder", "Cancel"};
    // An index into `buttons`: 1 is "Cancel", and 0 is the answer that deletes.
    prompt.cancel = 1;
    prompt.destructive = true;
    m_prompts.present(std::move(prompt), m_window, [this, node, alive = std::weak_ptr<bool>(m_alive)](PromptResult result) {
        // The weak pointer is tested before any member is used, because `this` may be gone by the
        // time the answer comes.
        if (alive.expired() || result.button != 0)
            return;
        m_bookmarks.remove(node);
    });
}

void BookmarkSettings::importHTMLFile(const std::filesystem::path& file)
{
    // The name without its extension: "holiday.html" is passed on as "holiday".
    std::string name = file.stem().string();
    auto text = files::read(file);
    if (!text)
        return setNote("Couldn't read " + quoted(file.filename().string()) + ": " + text.error().message, true);
    // Checked before anything is parsed. With the length given, a NUL byte inside the file fails
    // too.
    if (!g_utf8_validate(text->data(), static_cast<gssize>(text->size()), nullptr))
        return setNote(quoted(file.filename().string()) + " isn't a bookmarks file. Nothing was changed.", true);
    // A file that gives no link would only add an empty folder: the bookmarks stay as they
    // are. The file is read once, whatever its size.
    auto added = importBookmarksHTML(m_bookmarks, *text, name);
    if (!added)
        return setNote(added.error().message, true);
    std::string leftOut = leftOutLinksNote(added->notWebAddresses);
    // Links that were left out are still mentioned, since they can be why nothing was imported.
    if (added->links == 0)
        return setNote("No bookmarks found in " + quoted(file.filename().string()) + "." + leftOut + " Nothing was changed.");
    setNote("Imported " + std::to_string(added->links) + " bookmarks." + flattenedFoldersNote(added->flattenedFolders)
        + leftOut);
}

void BookmarkSettings::importFromBrowser(const ImportableBrowser& browser, const std::filesystem::path& root)
{
    auto read = profileBookmarks(browser, root);
    std::string leftOut = leftOutNote(read);
    // An empty read replaces nothing: the earlier import of that browser stays.
    if (read.links.empty()) {
        // Three cases end here: bookmarks that couldn't be read, which is the only one shown as a
        // failure; none found at all; and some found but all left out.
        if (!read.unreadable.empty())
            return setNote("Couldn't read the bookmarks of " + browser.name + ". " + leftOut + " Nothing was changed.", true);
        if (leftOut.empty())
            return setNote("No bookmarks found in " + browser.name + ". Nothing was changed.");
        return setNote("No bookmarks found in " + browser.name + " that can be imported. " + leftOut + " Nothing was changed.");
    }
    // Loading is finished first, so that the outcome asked for next is the final one. Nothing is
    // merged into a store whose own bookmarks couldn't be read.
    m_bookmarks.finishLoading();
    if (m_bookmarks.loadOutcome() == LoadOutcome::Unreadable)
        return setNote("Your bookmarks couldn't be read, so nothing can be added to them now.", true);
    m_bookmarks.mergeImported(read.links, browser.name);
    setNote("Imported " + std::to_string(read.links.size()) + " bookmarks from " + browser.name + "."
        + (leftOut.empty() ? "" : " " + leftOut));
}

std::vector<ImportableBrowser> BookmarkSettings::browsersWithBookmarks(const std::filesystem::path& root)
{
    std::vector<ImportableBrowser> found;
    // Having a bookmarks file is enough to be listed; whether it holds a link only shows at the
    // import.
    for (const auto& browser : importableBrowsers())
        if (!profileBookmarkFiles(browser, root).empty())
            found.push_back(browser);
    return found;
}

void BookmarkSettings::exportHTML(const std::filesystem::path& path)
{
    // The tree is written as the store holds it now, titles typed but not yet settled included.
    auto written = writeBookmarksHTMLFile(path, m_bookmarks.items());
    if (!written)
        return setNote("Couldn't export: " + written.error().message, true);
    setNote("Exported.");
}

} // namespace vimek
