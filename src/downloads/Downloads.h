#pragma once

#include "downloads/DownloadItem.h"
#include "downloads/DownloadsFile.h"
#include "downloads/EngineDownload.h"

#include <sigc++/signal.h>

#include <functional>
#include <map>
#include <memory>
#include <thread>
#include <vector>

namespace vimek {

class TimeSource;

// What the download manager needs from the rest of the program.
struct DownloadsHooks {
    TimeSource* time = nullptr;
    // The user's Downloads folder; made when missing.
    std::function<std::filesystem::path()> downloadsFolder;
    // A toast in the front window; nothing when there is no window.
    std::function<void(const std::string&)> toast;
    // Whether the user wants to pick each destination ("askWhereToSave").
    std::function<bool()> askWhereToSave;
    // Asks where to save `name`, starting in `folder`; answers none when declined.
    std::function<void(const std::string& name, const std::filesystem::path& folder,
        std::function<void(std::optional<std::filesystem::path>)>)>
        chooseDestination;
    // Starts a download of `url` in a page of that kind; false when no tab has a page.
    // The new download reaches `Downloads::track` through the engine.
    std::function<bool(const std::string& url, DownloadPrivacy)> startDownload;
    // A file is complete: marks where it came from and tells the desktop (ordinary only).
    std::function<void(const std::filesystem::path&, const std::optional<std::string>& source, DownloadPrivacy)>
        fileFinished;
};

// The file downloads of the program, newest first, with the list kept in "downloads.json".
// Like the file, the list keeps the newest 200 (running downloads are never dropped).
// Downloads of private windows stay in memory. All of it runs on the main loop, except the
// write that follows the read at start, which a thread of its own does while the first
// window opens; every later write waits for it first, so the file never goes back.
class Downloads {
public:
    Downloads(DownloadsFile file, DownloadsHooks hooks);
    ~Downloads();

    Downloads(const Downloads&) = delete;
    Downloads& operator=(const Downloads&) = delete;

    // The manager of the running program, once the application made it; null before.
    static Downloads* shared();
    static void setShared(Downloads* downloads);

    const std::vector<DownloadItem>& items() const { return m_items; }
    const DownloadItem* item(const Uuid& id) const;
    // The progress of a running download; none for every other item.
    std::optional<DownloadProgress> progress(const Uuid& id) const;
    // Emitted after the list or one of its items changed.
    sigc::signal<void()>& changed() { return m_changed; }

    // Adopts a download the engine started: a new running item at the top.
    Uuid track(std::shared_ptr<EngineDownload> download, DownloadPrivacy privacy);
    // The engine asks where `id`'s file goes; the engine is answered once, maybe later.
    void decideDestination(Uuid id, const std::string& suggestedName);
    // The engine finished writing the file. The ids here are taken by value: the engine's
    // download that reports an end usually passes its own copy, and goes with its entry.
    void finish(Uuid id);
    // The engine failed with `code` (cancelledCode for a cancellation) and `message`.
    void fail(Uuid id, int code, const std::string& message);

    void cancel(Uuid id);
    void retry(const Uuid& id);
    // Takes an item out of the list; a running download is cancelled first, so that it
    // does not go on unseen.
    void remove(const Uuid& id);
    void clearFinished();

    bool hasFinishedItems() const;

private:
    struct Live {
        std::shared_ptr<EngineDownload> download;
        // The empty file claimed for it, removed again when the download does not finish.
        std::optional<std::filesystem::path> claimed;
    };

    DownloadItem* find(const Uuid& id);
    void trim();
    void write();
    void finishStartupWrite();
    void setDestination(const Uuid& id, const std::filesystem::path& path);
    void failBeforeStart(Uuid id, const std::string& reason);
    void dropClaim(Live& live);
    bool claimedByOther(const std::filesystem::path& path) const;
    void toast(const std::string& text);

    DownloadsFile m_file;
    DownloadsHooks m_hooks;
    std::vector<DownloadItem> m_items;
    std::map<Uuid, Live> m_live;
    sigc::signal<void()> m_changed;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    std::thread m_startupWrite;
};

} // namespace vimek
