#include "library/StoreFile.h"

#include "platform/Files.h"

#include <glib.h>

namespace vimek {

namespace fs = std::filesystem;

StoreFile::StoreFile(fs::path path, std::string shownName, StoreAlerts* alerts)
    : m_path(std::move(path))
    , m_shownName(std::move(shownName))
    , m_alerts(alerts)
    , m_context(g_main_context_ref_thread_default())
{
}

StoreFile::~StoreFile()
{
    m_worker.drain();
    g_main_context_unref(m_context);
}

std::optional<std::string> StoreFile::readText(const fs::path& path, LoadOutcome& outcome, Error& error)
{
    std::error_code ec;
    auto status = fs::status(path, ec);
    if (status.type() == fs::file_type::not_found) {
        outcome = LoadOutcome::Missing;
        return std::nullopt;
    }
    if (ec) {
        outcome = LoadOutcome::Unreadable;
        error = Error{ec.message()};
        return std::nullopt;
    }
    auto text = files::read(path);
    if (!text) {
        outcome = LoadOutcome::Unreadable;
        error = text.error();
        return std::nullopt;
    }
    outcome = LoadOutcome::Loaded;
    return std::move(*text);
}

LoadOutcome StoreFile::setAside(const fs::path& path, Error& error, fs::path& movedTo)
{
    auto moved = files::moveAside(path);
    if (!moved) {
        // Leave the file in place and treat it as unreadable, so that nothing in this run
        // replaces it with an empty store.
        g_warning("%s: %s", path.c_str(), error.message.c_str());
        error = moved.error();
        return LoadOutcome::Unreadable;
    }
    movedTo = *moved;
    return LoadOutcome::SetAside;
}

void StoreFile::runOnMainLoop(GMainContext* context, std::function<void()> work)
{
    // An idle source attached to the context, rather than g_main_context_invoke(): that one
    // runs the work on the calling thread whenever the context is free to take, as it is
    // while the main thread is busy outside the loop, and the store would then take the
    // file's data on the worker while the main thread uses it.
    GSource* source = g_idle_source_new();
    g_source_set_priority(source, G_PRIORITY_DEFAULT);
    g_source_set_callback(
        source,
        [](gpointer data) -> gboolean {
            (*static_cast<std::function<void()>*>(data))();
            return G_SOURCE_REMOVE;
        },
        new std::function<void()>(std::move(work)), [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
    g_source_attach(source, context);
    g_source_unref(source);
}

void StoreFile::settle(LoadOutcome outcome, const Error& error, const fs::path& setAsideAs)
{
    m_outcome = outcome;
    if (!m_alerts)
        return;
    auto fileName = m_path.filename().string();
    if (outcome == LoadOutcome::SetAside) {
        m_alerts->report(m_shownName + " couldn't be read, so Vimek kept the file as “" +
                         setAsideAs.filename().string() + "” and started afresh.");
    } else if (outcome == LoadOutcome::Unreadable) {
        g_warning("%s: %s", m_path.c_str(), error.message.c_str());
        m_alerts->report(m_shownName + " couldn't be read from “" + fileName +
                         "”. Changes you make now won't be saved over it.");
    }
}

void StoreFile::runCompletion()
{
    std::function<void()> completion;
    {
        std::lock_guard lock(m_completionMutex);
        completion = std::move(m_completion);
        m_completion = nullptr;
    }
    if (completion)
        completion();
}

void StoreFile::write(std::function<std::string()> encode)
{
    if (!writable())
        return;
    m_worker.post([path = m_path, encode = std::move(encode)] {
        std::string bytes;
        try {
            bytes = encode();
        } catch (const std::exception& e) {
            g_warning("Cannot encode %s: %s", path.c_str(), e.what());
            return;
        }
        auto written = files::writeAtomically(path, bytes);
        if (!written)
            g_warning("%s", written.error().message.c_str());
    });
}

void StoreFile::remove()
{
    m_worker.post([path = m_path] {
        std::error_code ec;
        fs::remove(path, ec);
    });
}

void StoreFile::removeOrEmpty(std::string emptyText, std::function<void(std::optional<Error>)> done)
{
    std::weak_ptr<bool> alive = m_alive;
    GMainContext* context = m_context;
    m_worker.post([path = m_path, emptyText = std::move(emptyText), done = std::move(done), alive, context] {
        std::optional<Error> failed;
        std::error_code ec;
        if (!fs::remove(path, ec) && ec) {
            // Not deleted: an empty store written over it forgets the same.
            if (auto written = files::writeAtomically(path, emptyText); !written)
                failed = written.error();
        }
        runOnMainLoop(context, [alive, done, failed] {
            if (!alive.expired() && done)
                done(failed);
        });
    });
}

} // namespace vimek
