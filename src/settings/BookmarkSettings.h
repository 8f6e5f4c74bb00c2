#pragma once

#include "library/Bookmark.h"
#include "library/OtherBrowsers.h"
#include "platform/PromptPresenter.h"

#include <sigc++/signal.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vimek {

class Bookmarks;
class Settings;

// One line of the bookmark tree in the settings: a link or a folder at its depth. Folders
// are always shown open, their contents right after them.
struct BookmarkTreeRow {
    Uuid id;
    std::string title;
    bool folder = false;
    // The link's site; empty for a folder.
    std::string host;
    int depth = 0;
    // Points of indentation on the leading side: 18 a level, down to a depth past which the
    // indentation stops growing, as file managers' trees do. A tree of any depth then keeps
    // the page within the window; the folder titles still tell the levels apart.
    static constexpr int indentPerLevel = 18;
    static constexpr int deepestIndentedLevel = 8;
    int indent() const { return std::min(depth, deepestIndentedLevel) * indentPerLevel; }
    friend bool operator==(const BookmarkTreeRow&, const BookmarkTreeRow&) = default;
};

// Where a node can go from its move menu: the top level, or a folder.
struct MoveTarget {
    std::optional<Uuid> folder; // none: "Bookmarks Bar", the top level
    std::string title;
    friend bool operator==(const MoveTarget&, const MoveTarget&) = default;
};

// The bookmarks page of the settings: the bar's switch, importing and exporting, and the
// whole tree to rename, move, add folders to and delete from. It keeps nothing of the
// tree itself: every change goes through the shared store, which saves it.
class BookmarkSettings {
public:
    BookmarkSettings(Bookmarks& bookmarks, Settings& settings, PromptPresenter& prompts,
        std::optional<WindowHandle> window = std::nullopt);

    bool bar() const;
    void setBar(bool on);

    // The last import's or export's report, empty until there is one.
    const std::string& note() const { return m_note; }
    // Whether the note reports a failure (drawn as one).
    bool noteIsError() const { return m_noteIsError; }
    sigc::signal<void()>& noteChanged() { return m_noteChanged; }

    // "All bookmarks (12)": the links at any depth, folders not counted.
    std::string treeTitle() const;
    std::vector<BookmarkTreeRow> treeRows() const;
    // "Bookmarks Bar", then every folder, each before the folders inside it, leaving out
    // the node itself and, for a folder, the folders it holds.
    std::vector<MoveTarget> moveTargets(const Uuid& node) const;

    // "Add Folder": a new empty folder at the end of the top level. An empty name adds
    // nothing; blanks are a name. Gives whether it added one (the field then empties).
    bool addFolder(const std::string& name);
    // A key typed into a title: the tree has the new title at once, and it is written and
    // shown elsewhere at settleRenames(), which the page calls after a short pause in the
    // typing and when the field is left. The store writes an unsettled title at quit.
    void rename(const Uuid& node, const std::string& title);
    void settleRenames();
    void move(const Uuid& node, std::optional<Uuid> folder);
    // The trash button: a link or an empty folder goes at once; a folder holding anything
    // asks first, naming how many bookmarks go with it.
    void remove(const Uuid& node);

    // An HTML bookmarks file, brought in as a folder named after the file (or the file's
    // own single folder). A file without a single link changes nothing.
    void importHTMLFile(const std::filesystem::path& file);
    // The bookmarks of another browser's profiles under `root`, replacing its earlier
    // import. A browser that gave no link changes nothing.
    void importFromBrowser(const ImportableBrowser& browser, const std::filesystem::path& root);
    // The browsers under `root` that have at least one bookmarks file, in table order.
    static std::vector<ImportableBrowser> browsersWithBookmarks(const std::filesystem::path& root);
    // Writes every bookmark as an HTML bookmarks file.
    void exportHTML(const std::filesystem::path& path);

    static constexpr const char* exportFileName = "Vimek Bookmarks.html";

private:
    void setNote(std::string text, bool error = false);

    Bookmarks& m_bookmarks;
    Settings& m_settings;
    PromptPresenter& m_prompts;
    std::optional<WindowHandle> m_window;
    std::string m_note;
    bool m_noteIsError = false;
    sigc::signal<void()> m_noteChanged;
    // Answers of a delete prompt that come after the page went away are dropped.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace vimek
