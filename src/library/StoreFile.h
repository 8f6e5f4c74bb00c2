#pragma once

#include "library/SerialWorker.h"
#include "library/StoreAlerts.h"
#include "platform/Error.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

typedef struct _GMainContext GMainContext;

namespace vimek {

// What reading a store's file found.
enum class LoadOutcome {
    NotLoaded,
    Loaded,
    // No file yet: the store starts empty and writes one at its first change.
    Missing,
    // The file could not be read or did not decode; it now sits beside as
    // NAME.damaged.json (or NAME.damaged-2.json and on, next to earlier copies).
    SetAside,
    // The file could not be read and not be moved aside either: it stays where it is and
    // this run writes nothing over it.
    Unreadable,
};

// The JSON file of one library store. It keeps the user's data safe when the file is bad:
// a file that cannot be read or does not decode is moved aside before anything could write
// over it, one that cannot even be moved is never written over in this run, and the user
// is told once. Reads and writes run on a background thread, in order; writes from a
// snapshot that the caller takes on the main loop.
class StoreFile {
public:
    template <typename T>
    using Decoder = std::function<Result<T>(std::string_view text)>;

    // `shownName` names the store in messages to the user ("Bookmarks", "History").
    StoreFile(std::filesystem::path path, std::string shownName, StoreAlerts* alerts);
    ~StoreFile();

    StoreFile(const StoreFile&) = delete;
    StoreFile& operator=(const StoreFile&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    LoadOutcome outcome() const { return m_outcome; }
    bool writable() const { return m_outcome != LoadOutcome::Unreadable; }

    // Reads and decodes on the worker thread and hands the value to `done` on the main
    // loop of the thread that made this object. `done` never runs once this object is gone.
    template <typename T>
    void loadInBackground(Decoder<T> decode, std::function<void(T)> done)
    {
        std::weak_ptr<bool> alive = m_alive;
        auto path = m_path;
        m_worker.post([this, alive, path, decode = std::move(decode), done = std::move(done)]() mutable {
            auto result = std::make_shared<Decoded<T>>(readAndDecode<T>(path, decode));
            {
                std::lock_guard lock(m_completionMutex);
                m_completion = [this, result, done = std::move(done)] {
                    settle(result->outcome, result->error, result->setAsideAs);
                    done(std::move(result->value));
                };
            }
            runOnMainLoop(m_context, [this, alive] {
                if (!alive.expired())
                    runCompletion();
            });
        });
    }

    // Waits for a load begun with loadInBackground and hands its value over now, on the
    // calling (main) thread, instead of on a later turn of the main loop. For the quit
    // path, which must not lose what the file held.
    void finishLoading()
    {
        m_worker.drain();
        runCompletion();
    }

    // Writes what `encode` returns, atomically; `encode` runs on the worker, so it must own
    // its snapshot. Nothing is written after a read error. Write errors leave the change in
    // memory only, as there is nothing better to do with them.
    void write(std::function<std::string()> encode);
    // Deletes the file (after any write handed over before). Deleting is what the user
    // asked for, so it goes ahead even after a read error.
    void remove();
    // Deletes the file, or, when it can't be deleted, writes `emptyText` over it atomically,
    // so the data is gone either way; `done` gets the error on the main loop when neither
    // worked. `done` never runs once this object is gone.
    void removeOrEmpty(std::string emptyText, std::function<void(std::optional<Error>)> done);
    // Waits until every read, write and delete handed over so far is done.
    void drain() { m_worker.drain(); }

private:
    template <typename T>
    struct Decoded {
        LoadOutcome outcome = LoadOutcome::Missing;
        T value{};
        Error error;
        std::filesystem::path setAsideAs;
    };

    template <typename T>
    static Decoded<T> readAndDecode(const std::filesystem::path& path, const Decoder<T>& decode)
    {
        Decoded<T> result;
        auto text = readText(path, result.outcome, result.error);
        if (result.outcome == LoadOutcome::Missing)
            return result;
        if (result.outcome == LoadOutcome::Loaded) {
            auto decoded = decode(*text);
            if (decoded) {
                result.value = std::move(*decoded);
                return result;
            }
            result.error = decoded.error();
        }
        result.outcome = setAside(path, result.error, result.setAsideAs);
        return result;
    }

    // Gives the text with outcome Loaded, or no text with Missing or Unreadable.
    static std::optional<std::string> readText(const std::filesystem::path& path, LoadOutcome& outcome,
                                               Error& error);
    // Moves a bad file aside; gives SetAside with the new path in `movedTo`, or Unreadable
    // when it cannot move.
    static LoadOutcome setAside(const std::filesystem::path& path, Error& error, std::filesystem::path& movedTo);
    static void runOnMainLoop(GMainContext* context, std::function<void()> work);

    // Records the outcome and tells the user about a bad file.
    void settle(LoadOutcome outcome, const Error& error, const std::filesystem::path& setAsideAs);
    // Runs the hand-over of a finished background load, once.
    void runCompletion();

    std::filesystem::path m_path;
    std::string m_shownName;
    StoreAlerts* m_alerts;
    LoadOutcome m_outcome = LoadOutcome::NotLoaded;
    GMainContext* m_context;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    std::mutex m_completionMutex;
    std::function<void()> m_completion;
    // Last member: its destructor runs what is queued while the rest is still whole.
    SerialWorker m_worker;
};

} // namespace vimek
