#pragma once

#include "model/Session.h"
#include "platform/Date.h"

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace vimek {

// session.json with its backup and damaged copy in the profile folder. Reading happens
// once at start, on the main loop. Writing takes a snapshot (a copy of the records) on the
// main loop and, in the program, encodes it and does the file work (backup refresh, atomic
// write) on its own thread, so a save never blocks the main loop; flush() waits for it
// (at quit).
class SessionStore {
public:
    enum class Writing { OnWorkerThread, Inline };

    static constexpr size_t closedLimit = 50;
    static constexpr double backupAge = 300;

    SessionStore(std::filesystem::path folder, Writing writing);
    ~SessionStore();
    SessionStore(const SessionStore&) = delete;
    SessionStore& operator=(const SessionStore&) = delete;

    // The session to restore; never fails. An unusable session.json is moved to
    // session.damaged.json (session.damaged-2.json and on beside earlier copies) before
    // anything can write over it, then the backup is tried,
    // then the default session. The result is repaired: its active space names a space
    // and every tab belongs to a space.
    Session load();
    // What the last load() could not use, for the user: what was lost, what is used
    // instead and where the copy of the file is kept. None when it read the whole file.
    const std::optional<std::string>& loadNotice() const { return m_loadNotice; }

    // Writes the session (the last 50 closed tabs only), refreshing the backup first when it
    // is older than 300 s at `now`. Failures are ignored: the next save tries again.
    void write(const Session& session, Date now);
    // Waits until every write handed over so far is on disk.
    void flush();

    static Session defaultSession();
    static Session keepPinnedOnly(Session session);
    static void repair(Session& session);

    std::filesystem::path currentPath() const { return m_folder / "session.json"; }
    std::filesystem::path backupPath() const { return m_folder / "session.bak.json"; }

private:
    struct Job {
        Session session;
        Date now;
    };
    void perform(const Session& session, Date now);
    void refreshBackup(Date now);
    void run();

    std::filesystem::path m_folder;
    std::optional<std::string> m_loadNotice;
    Writing m_writing;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    // Only the newest snapshot matters: a newer write replaces one that has not started.
    std::optional<Job> m_pending;
    bool m_busy = false;
    bool m_stopping = false;
    std::thread m_worker;
};

} // namespace vimek
