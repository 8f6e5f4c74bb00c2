#pragma once

#include "library/Bookmark.h"
#include "platform/Error.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vimek {

class Bookmarks;

// The Netscape bookmark file every browser exchanges bookmarks in.

// The whole file for a bookmark tree: the fixed header, the nodes, the closing list.
std::string exportBookmarksHTML(const std::vector<Bookmark>& items);
// The lines of `nodes` at `indent`; each folder's contents four spaces deeper.
std::string writeBookmarksHTML(const std::vector<Bookmark>& nodes, const std::string& indent);
// Writes the file atomically; the error says why it could not be written.
Result<void> writeBookmarksHTMLFile(const std::filesystem::path& path, const std::vector<Bookmark>& items);

// What a bookmark file holds: one node to add (the file's single top folder, or a folder
// named `name` around everything) and the number of links in it. Any quoting and letter
// case of the tags is read, every entity decoded once; only http: and https: addresses
// are taken (their scheme in any case), the others counted, and unbalanced lists are
// closed as if they were balanced.
// Folders nest at most this deep; the links of deeper ones go into the deepest folder kept,
// since the bookmark tree is walked recursively everywhere it is used.
inline constexpr std::size_t kMaxBookmarkFolderDepth = 100;

struct ParsedBookmarks {
    Bookmark node;
    int links = 0;
    // Folders deeper than kMaxBookmarkFolderDepth that were not made.
    int flattenedFolders = 0;
    // Links left out because their address is no web page's (javascript:, file:, ftp:…).
    int notWebAddresses = 0;
};
ParsedBookmarks parseBookmarksHTML(std::string_view text, const std::string& name);

// Adds the file's bookmarks to the store as one folder at the end and gives the number of
// links added; a file without links changes nothing. Fails, adding nothing, when the store's own file could not be read, since
// nothing would be saved.
struct ImportedHTML {
    int links = 0;
    int flattenedFolders = 0;
    int notWebAddresses = 0;
};
Result<ImportedHTML> importBookmarksHTML(Bookmarks& store, std::string_view text, const std::string& name);
// What an import tells the user about the links it left out: empty when none were, else a
// sentence with a leading space, in the other importers' words.
std::string leftOutLinksNote(int notWebAddresses);
// What an import tells the user about the folders it left out: empty when none were, else
// a sentence with a leading space.
std::string flattenedFoldersNote(int flattened);

} // namespace vimek
