/*
 * Reads the bookmarks of a Firefox places database by copying it, with its companion files, into a
 * fresh private folder and running one SQL query on the copy. readFirefoxBookmarks does the work
 * and gives a message on failure; importFirefoxBookmarks wraps it and turns a failure into an
 * empty list. The database is closed before each return, so the folder is removed only after
 * SQLite has let go of the files in it.
 */
#include "library/FirefoxBookmarks.h"

#include "platform/Uuid.h"

#include <glib.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <system_error>

namespace vimek {

namespace {

// Every bookmark, so that those of other addresses can be counted as left out.
constexpr const char* query = "SELECT p.url, COALESCE(b.title, p.title, p.url) FROM moz_bookmarks b "
                              "JOIN moz_places p ON b.fk = p.id WHERE b.type = 1 ORDER BY b.dateAdded";

// The copy holds the user's whole browsing history: it lives in a folder only the user
// can enter, and is removed however the import ends.
class PrivateCopy {
public:
    PrivateCopy()
        : m_folder(std::filesystem::path(g_get_tmp_dir()) / ("vimek-import-" + Uuid::random().string()))
    {
        // mkdir fails on a name that already exists, so m_made is true only for a folder this
        // object created; the mode is set at creation, not afterwards.
        m_made = ::mkdir(m_folder.c_str(), 0700) == 0;
    }
    ~PrivateCopy()
    {
        std::error_code ignored;
        if (m_made)
            std::filesystem::remove_all(m_folder, ignored);
    }
    PrivateCopy(const PrivateCopy&) = delete;
    PrivateCopy& operator=(const PrivateCopy&) = delete;

    bool take(const std::filesystem::path& from, const std::string& name)
    {
        if (!m_made)
            return false;
        std::error_code error;
        auto to = m_folder / name;
        if (!std::filesystem::copy_file(from, to, error))
            return false;
        std::filesystem::permissions(to, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
            error);
        return true;
    }
    std::filesystem::path path(const std::string& name) const { return m_folder / name; }

private:
    std::filesystem::path m_folder;
    bool m_made = false;
};

} // namespace

Result<BookmarksRead> readFirefoxBookmarks(const std::filesystem::path& places)
{
    BookmarksRead read;
    PrivateCopy copy;
    if (!copy.take(places, "places.sqlite"))
        return fail("Couldn't read " + places.string() + ". It can't be copied to be read.");
    // A missing companion is normal, so the results are ignored. The copies must keep the main
    // copy's name plus the suffix, since SQLite looks for the log under that name.
    for (const char* companion : {"-wal", "-shm"})
        copy.take(places.string() + companion, std::string("places.sqlite") + companion);

    auto noDatabase = [&] { return fail("Couldn't read " + places.string() + ". It isn't a Firefox bookmarks database."); };
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(copy.path("places.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // A failed open can still leave a handle to close; closing a null one does nothing.
        sqlite3_close(db);
        return noDatabase();
    }
    sqlite3_stmt* statement = nullptr;
    // Opening does not yet read the file, so one that is no database, or lacks these tables, is
    // found out here.
    if (sqlite3_prepare_v2(db, query, -1, &statement, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return noDatabase();
    }
    while (sqlite3_step(statement) == SQLITE_ROW) {
        auto* url = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        auto* title = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
        if (!url || !title)
            continue;
        if (g_ascii_strncasecmp(url, "http", 4) == 0)
            read.links.emplace_back(url, title);
        else
            ++read.notWebAddresses;
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return read;
}

std::vector<ImportedBookmark> importFirefoxBookmarks(const std::filesystem::path& places)
{
    auto read = readFirefoxBookmarks(places);
    return read ? std::move(read->links) : std::vector<ImportedBookmark>{};
}

} // namespace vimek
