// The debounced save, the session merged across windows, the hand-over of a closing
// primary window and the sync file.
#include "model/Browser.h"

#include "platform/Files.h"

#include <glib.h>

#include <algorithm>
#include <unordered_set>

namespace vimek {

namespace {

std::vector<TabRecord> uniqueRecordsByID(std::vector<TabRecord> records)
{
    std::unordered_set<Uuid> seen;
    std::vector<TabRecord> result;
    result.reserve(records.size());
    for (auto& r : records)
        if (seen.insert(r.id).second)
            result.push_back(std::move(r));
    return result;
}

} // namespace

void Browser::changed()
{
    m_changedSignal.emit();
    if (isPrivate())
        return;
    scheduleSaveIn(changeSaveDelay);
}

void Browser::scheduleSave()
{
    if (isPrivate())
        return;
    scheduleSaveIn(loadSaveDelay);
}

void Browser::scheduleSaveIn(double seconds)
{
    std::weak_ptr<Browser> weak = weak_from_this();
    // Assigning replaces (and so cancels) the pending save: one slot per window.
    m_saveWork = time().after(seconds, [weak] {
        if (auto self = weak.lock())
            self->saveNow();
    });
}

void Browser::saveNow()
{
    if (isPrivate())
        return;
    m_saveWork.cancel();
    saveSession();
    Browser* first = primary();
    (first ? first : this)->writeFolderSync();
}

Session Browser::mergedSession() const
{
    Session session;
    auto windows = ordinaryWindows();
    session.spaces = m_spaces;
    for (Browser* other : windows) {
        if (other == this)
            continue;
        for (auto& space : other->m_spaces) {
            bool known = std::any_of(session.spaces.begin(), session.spaces.end(),
                [&](const Space& s) { return s.id == space.id; });
            bool holdsTab = std::any_of(other->m_tabs.begin(), other->m_tabs.end(),
                [&](const auto& t) { return t->record().space == space.id; });
            if (!known && holdsTab)
                session.spaces.push_back(space);
        }
    }
    std::vector<TabRecord> records;
    for (auto& t : m_tabs)
        records.push_back(t->record());
    for (Browser* other : windows)
        if (other != this)
            for (auto& t : other->m_tabs)
                records.push_back(t->record());
    session.tabs = uniqueRecordsByID(std::move(records));
    session.activeSpace = m_activeSpaceID;
    session.closed = m_closed;
    session.archive = m_archive;
    return session;
}

void Browser::saveSession()
{
    if (isPrivate())
        return;
    Browser* first = primary();
    if (!first)
        return;
    if (first != this) {
        first->saveSession();
        return;
    }
    m_services.sessionStore->write(mergedSession(), time().now());
}

void Browser::writeFolderSync()
{
    if (isPrivate())
        return;
    auto folder = settings().stringValue("syncFolder");
    if (folder.empty())
        return;
    if (m_services.bookmarks && !m_services.bookmarks->treeReady()) {
        // The file carries the whole bookmark tree, and other machines merge it: written
        // before the store has read its file, it would tell them the user has none. One
        // write follows once it has, however many saves asked meanwhile.
        if (!m_syncWaitsForBookmarks) {
            m_syncWaitsForBookmarks = true;
            m_services.bookmarks->whenTreeReady([weak = weak_from_this()] {
                if (auto browser = weak.lock()) {
                    browser->m_syncWaitsForBookmarks = false;
                    browser->writeFolderSync();
                }
            });
        }
        return;
    }
    // Another computer's newer file joins this window before this write replaces it, and
    // the session keeps what it brought at once: this write may be the last of the run.
    if (m_services.mergeSyncFile && m_services.mergeSyncFile(*this))
        saveSession();
    FolderSyncPayload payload;
    payload.machine = syncMachineName();
    payload.machineID = syncMachineID(settings());
    payload.saved = time().now();
    payload.spaces = m_spaces;
    for (auto& t : m_tabs)
        if (t->record().pinned)
            payload.pins.push_back(t->record());
    if (m_services.bookmarks)
        payload.bookmarks = m_services.bookmarks->bookmarkTreeJSON();
    auto written = files::writeAtomically(std::filesystem::path(folder) / syncFileName, json::encode(payload));
    // The launch merge compares the sync file against this time; advancing it after a
    // failed write would make the browser believe its own, never written, state is newer.
    if (written)
        settings().set("syncLastMerged", time().now().unix());
}

void Browser::adoptClosingWindow(Browser& closing)
{
    std::vector<Space> spaces = closing.m_spaces;
    for (auto& own : m_spaces) {
        bool known = std::any_of(spaces.begin(), spaces.end(), [&](const Space& s) { return s.id == own.id; });
        bool holdsTab = std::any_of(
            m_tabs.begin(), m_tabs.end(), [&](const auto& t) { return t->record().space == own.id; });
        if (!known && holdsTab)
            spaces.push_back(own);
    }
    m_spaces = std::move(spaces);

    // The closing window's tabs, pinned or not, stay open here: the session this window
    // writes from now on is the only place they are kept. Each waits without a page until
    // it is shown.
    std::unordered_set<Uuid> ownIDs;
    for (auto& t : m_tabs)
        ownIDs.insert(t->id());
    for (auto& t : closing.m_tabs)
        if (!ownIDs.contains(t->id()))
            m_tabs.push_back(makeTab(t->record()));

    // Its recently closed tabs were the session's too: they come first, as the older ones.
    std::unordered_set<Uuid> closingClosed;
    for (auto& r : closing.m_closed)
        closingClosed.insert(r.id);
    std::vector<TabRecord> closed = closing.m_closed;
    for (auto& r : m_closed)
        if (!closingClosed.contains(r.id))
            closed.push_back(r);
    m_closed = std::move(closed);

    std::unordered_set<Uuid> closingArchive;
    for (auto& r : closing.m_archive)
        closingArchive.insert(r.id);
    std::vector<TabRecord> archive = closing.m_archive;
    for (auto& r : m_archive)
        if (!closingArchive.contains(r.id))
            archive.push_back(r);
    m_archive = std::move(archive);

    bool activeKnown = std::any_of(
        m_spaces.begin(), m_spaces.end(), [&](const Space& s) { return s.id == m_activeSpaceID; });
    if (!activeKnown && !m_spaces.empty())
        m_activeSpaceID = m_spaces.front().id;
    changed();
}

void Browser::windowClosing(Browser& closing)
{
    auto& windows = registry();
    auto self = closing.shared_from_this();
    closing.saveNow();
    if (!closing.isPrivate() && primary() == &closing) {
        for (auto& b : windows) {
            if (b.get() != &closing && !b->isPrivate()) {
                b->adoptClosingWindow(closing);
                break;
            }
        }
    }
    for (auto& t : closing.m_tabs)
        closing.releaseTabView(*t);
    // Pages that were never among the tabs go too: the page loading ahead of time and the
    // peeked one.
    closing.cancelPreload();
    closing.m_peekTab.reset();
    std::erase_if(windows, [&](const auto& b) { return b.get() == &closing; });
    closing.m_saveWork.cancel();
    closing.m_housekeeping.cancel();
    closing.m_mediaTimer.cancel();
    if (Browser* next = primary())
        next->saveNow();
}

} // namespace vimek
