#include "model/SessionStore.h"

#include "platform/Files.h"
#include "platform/JsonParse.h"

#include <glib.h>

#include <algorithm>
#include <system_error>

namespace vimek {

namespace fs = std::filesystem;

namespace {

// "3 May at 14:05", in the user's time zone.
std::string savedAt(const fs::path& path)
{
    auto when = files::modificationTimeUnix(path);
    if (!when)
        return {};
    GDateTime* time = g_date_time_new_from_unix_local(static_cast<gint64>(*when));
    if (!time)
        return {};
    char* text = g_date_time_format(time, "%-d %B at %H:%M");
    g_date_time_unref(time);
    std::string out = text ? text : "";
    g_free(text);
    return out;
}

std::optional<Session> readUsable(const fs::path& path)
{
    auto text = files::read(path);
    if (!text)
        return std::nullopt;
    auto session = json::decode<Session>(*text);
    if (!session || !session->isUsable())
        return std::nullopt;
    return std::move(*session);
}

} // namespace

SessionStore::SessionStore(fs::path folder, Writing writing)
    : m_folder(std::move(folder))
    , m_writing(writing)
{
    if (m_writing == Writing::OnWorkerThread)
        m_worker = std::thread([this] { run(); });
}

SessionStore::~SessionStore()
{
    if (m_worker.joinable()) {
        {
            std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_wake.notify_all();
        m_worker.join();
    }
}

Session SessionStore::defaultSession()
{
    Session session;
    Space personal;
    personal.name = "Personal";
    personal.color = "#CFE8D4";
    personal.icon = "house";
    session.activeSpace = personal.id;
    session.spaces.push_back(std::move(personal));
    return session;
}

Session SessionStore::keepPinnedOnly(Session session)
{
    std::erase_if(session.tabs, [](const TabRecord& r) { return !r.pinned; });
    return session;
}

void SessionStore::repair(Session& session)
{
    if (session.spaces.empty())
        session = defaultSession();
    auto hasSpace = [&](const Uuid& id) {
        return std::any_of(session.spaces.begin(), session.spaces.end(), [&](const Space& s) { return s.id == id; });
    };
    if (!hasSpace(session.activeSpace))
        session.activeSpace = session.spaces.front().id;
    for (auto& tab : session.tabs)
        if (!hasSpace(tab.space))
            tab.space = session.activeSpace;
}

Session SessionStore::load()
{
    files::ensureDirectory(m_folder);
    m_loadNotice.reset();
    auto session = readUsable(currentPath());
    if (!session) {
        std::error_code ec;
        std::optional<fs::path> kept;
        if (fs::exists(currentPath(), ec))
            if (auto moved = files::moveAside(currentPath()))
                kept = *moved;
        session = readUsable(backupPath());
        if (kept) {
            std::string instead = session
                ? "opened the tabs saved on " + savedAt(backupPath()) + " instead"
                : "started with a new window";
            m_loadNotice = "Your open tabs couldn't be read, so Vimek " + instead + " and kept the file as “"
                + kept->filename().string() + "”.";
        }
        if (!session)
            return defaultSession();
    } else if (session->unreadable > 0) {
        // The rest of the file is used; the file as it was is kept before the next save
        // writes it without what could not be read.
        auto copied = files::copyAside(currentPath());
        size_t n = session->unreadable;
        m_loadNotice = std::to_string(n) + (n == 1 ? " saved tab or space couldn't be read and was" : " saved tabs or spaces couldn't be read and were")
            + " left out; Vimek opened the rest"
            + (copied ? " and kept the file as it was as “" + copied->filename().string() + "”." : ".");
    }
    repair(*session);
    return std::move(*session);
}

void SessionStore::write(const Session& session, Date now)
{
    // The snapshot is a copy of plain records, taken here on the caller's thread, so the
    // worker never sees live model state; encoding it happens on the worker, keeping the
    // main loop's share of a save to the copy.
    if (m_writing == Writing::Inline && session.closed.size() <= closedLimit) {
        perform(session, now);
        return;
    }
    // Only the closed tabs that are written are copied.
    Job job{Session{session.spaces, session.tabs, session.activeSpace, {}, session.archive}, now};
    auto keptClosed = session.closed.end() - static_cast<std::ptrdiff_t>(std::min(session.closed.size(), closedLimit));
    job.session.closed.assign(keptClosed, session.closed.end());
    if (m_writing == Writing::Inline) {
        perform(job.session, job.now);
        return;
    }
    {
        std::lock_guard lock(m_mutex);
        m_pending = std::move(job);
    }
    m_wake.notify_all();
}

void SessionStore::flush()
{
    if (m_writing == Writing::Inline)
        return;
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return !m_pending && !m_busy; });
}

void SessionStore::run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || m_pending; });
        if (!m_pending && m_stopping)
            return;
        Job job = std::move(*m_pending);
        m_pending.reset();
        m_busy = true;
        lock.unlock();
        perform(job.session, job.now);
        lock.lock();
        m_busy = false;
        if (!m_pending)
            m_idle.notify_all();
    }
}

void SessionStore::refreshBackup(Date now)
{
    auto modified = files::modificationTimeUnix(backupPath());
    if (modified && now.unix() - *modified <= backupAge)
        return;
    // Only a current file that is usable may replace the backup, so the backup always
    // holds a session with at least one space.
    if (!readUsable(currentPath()))
        return;
    std::error_code ec;
    fs::remove(backupPath(), ec);
    fs::copy_file(currentPath(), backupPath(), fs::copy_options::overwrite_existing, ec);
}

void SessionStore::perform(const Session& session, Date now)
{
    files::ensureDirectory(m_folder);
    refreshBackup(now);
    // Straight to text and on to the disk in one write: a session of a thousand tabs is
    // saved every few seconds while the user browses.
    (void)files::writeAtomically(currentPath(), writeJsonText(session));
}

} // namespace vimek
