/*
 * Copies logins between the keyring store and CSV text, one asynchronous store call at a time.
 * Each run keeps its state in a shared job that every callback holds, so the job lives until the
 * last answer has come. A callback either ends the run through `done` or starts the next step. The
 * store is held by reference and must outlive the run.
 */
#include "sitetools/passwords/PasswordFiles.h"

#include "platform/Files.h"
#include "sitetools/passwords/PasswordCSV.h"

#include <memory>
#include <vector>

namespace vimek {

namespace {

struct Export {
    WebsitePasswordStore& store;
    std::filesystem::path path;
    std::function<void(Result<std::size_t>)> done;
    std::vector<SavedLogin> logins;
    std::vector<LoginRow> rows;
    std::size_t next = 0;
};

void readNext(std::shared_ptr<Export> job)
{
    // The file is written only here, after every password was read; an empty store still gives a
    // file with the header line.
    if (job->next == job->logins.size()) {
        auto written = files::writeAtomically(job->path, loginsToCSV(job->rows));
        if (!written)
            return job->done(std::unexpected(written.error()));
        return job->done(job->rows.size());
    }
    const SavedLogin login = job->logins[job->next++];
    job->store.password(login.host, login.user, [job, login](Result<std::optional<std::string>> password) {
        if (!password)
            return job->done(fail("The passwords weren't exported: " + password.error().message));
        // No value means the login has no password any more: with three logins and one of them
        // gone, `done` gets 2.
        if (*password)
            job->rows.push_back({login.host, login.user, **password});
        readNext(job);
    });
}

struct Import {
    WebsitePasswordStore& store;
    std::function<void(Result<std::size_t>)> done;
    std::vector<LoginRow> rows;
    std::size_t next = 0;
};

void saveNext(std::shared_ptr<Import> job)
{
    if (job->next == job->rows.size())
        return job->done(job->rows.size());
    const LoginRow& row = job->rows[job->next];
    job->store.save(row.host, row.user, row.password, [job](Result<void> saved) {
        if (!saved)
            return job->done(fail("The passwords weren't imported: " + saved.error().message));
        // Moves on only after a successful save, so a refusal at the third row ends the run with
        // two saved.
        ++job->next;
        saveNext(job);
    });
}

} // namespace

void exportPasswordsCSV(WebsitePasswordStore& store, const std::filesystem::path& path,
    std::function<void(Result<std::size_t>)> done)
{
    auto job = std::make_shared<Export>(Export{store, path, std::move(done), {}, {}, 0});
    store.list([job](Result<std::vector<SavedLogin>> logins) {
        if (!logins)
            return job->done(fail("The passwords weren't exported: " + logins.error().message));
        job->logins = std::move(*logins);
        readNext(job);
    });
}

void importPasswordsCSV(WebsitePasswordStore& store, const std::string& text,
    std::function<void(Result<std::size_t>)> done)
{
    // Unusable rows are already dropped here and not counted; with no rows left, `done` gets 0
    // before this returns.
    saveNext(std::make_shared<Import>(Import{store, std::move(done), loginsFromCSV(text), 0}));
}

} // namespace vimek
