/*
 * Runs the password page's work as chains of asynchronous calls to the keyring store and the owner
 * check, and reports through one note and one change signal. Revealing, copying and exporting pass
 * the owner check before a password is read; adding, deleting and importing don't ask it. Import
 * and export handle one login at a time, each answer starting the next step, with their progress
 * in a shared object that the callbacks keep alive. Successful changes to the store lead to a
 * reload, so the list comes from the keyring and isn't patched in place.
 */
#include "settings/PasswordSettings.h"

#include "model/Browser.h"
#include "model/Clipboard.h"
#include "platform/Files.h"
#include "platform/OwnerCheck.h"
#include "platform/Settings.h"
#include "sitetools/passwords/PasswordCSV.h"

#include <glib.h>

#include <algorithm>
#include <cctype>
#include <set>

namespace vimek {

namespace {

// Case folding works on whole UTF-8 characters, so both sides of a comparison have to go through
// here. GLib allocates the result, and the unique_ptr gives it back with g_free.
std::string folded(const std::string& text)
{
    std::unique_ptr<char, decltype(&g_free)> f(g_utf8_casefold(text.c_str(), -1), g_free);
    return f ? std::string(f.get()) : text;
}

// Only exactly 1 takes the singular: 1 gives "1 row skipped", 0 and 2 give "0 rows skipped" and "2
// rows skipped".
std::string plural(std::size_t n, const char* one, const char* many)
{
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

} // namespace

// The progress of one import, shared by its chain of callbacks. `existing` starts with the logins
// the page knows and grows with each saved row, so a login that comes twice in the file counts as
// new once and as replaced the second time.
struct PasswordSettings::Import {
    std::vector<LoginRow> rows;
    std::size_t next = 0;
    std::set<std::pair<std::string, std::string>> existing;
    std::size_t added = 0;
    std::size_t replaced = 0;
    std::size_t skipped = 0;
    std::size_t notWebSites = 0;
    std::size_t failed = 0;
    std::string firstError;
};

// The progress of one export. `rows` collects the passwords in memory until the file is written,
// and goes away with the last callback that holds this object.
struct PasswordSettings::Export {
    std::vector<SavedLogin> logins;
    std::size_t next = 0;
    std::vector<LoginRow> rows;
    std::size_t unreadable = 0;
    std::filesystem::path file;
};

PasswordSettings::PasswordSettings(Settings& settings, WebsitePasswordStore& store, OwnerCheck& owner, Clipboard* clipboard)
    : m_settings(settings)
    , m_store(store)
    , m_owner(owner)
    , m_clipboard(clipboard)
{
}

PasswordSettings::~PasswordSettings()
{
    *m_alive = false;
}

void PasswordSettings::reload()
{
    // m_alive is the only strong reference, so this weak one expires when the page is destroyed.
    // Each callback must test it before it touches a member, because `this` may be gone by then.
    std::weak_ptr<bool> alive = m_alive;
    m_store.list([this, alive](Result<std::vector<SavedLogin>> result) {
        if (alive.expired())
            return;
        // Set for a failed read as well: it says that an answer came, not that there is a list.
        m_loaded = true;
        if (result) {
            m_logins = std::move(*result);
            m_loadError.reset();
        } else {
            m_logins.clear();
            m_loadError = result.error().message;
            // setNote emits the change signal itself, hence the return before the emit below.
            setNote("Couldn't read the keyring: " + result.error().message, true);
            return;
        }
        m_changed.emit();
    });
}

std::vector<SavedLogin> PasswordSettings::shown(const std::string& query) const
{
    // The whole list, without folding every name for a search that would match them all.
    if (query.empty())
        return m_logins;
    std::string wanted = folded(query);
    std::vector<SavedLogin> out;
    for (const auto& login : m_logins)
        if (folded(login.host).find(wanted) != std::string::npos || folded(login.user).find(wanted) != std::string::npos)
            out.push_back(login);
    return out;
}

std::string PasswordSettings::emptyText() const
{
    // Meant for an empty search result: if there are logins at all, it was the query that left
    // none.
    if (!m_logins.empty())
        return "Nothing matches.";
    return "No passwords yet. Sign in to a site and Vimek offers to save it.";
}

std::string PasswordSettings::savedTitle() const
{
    return "Saved (" + std::to_string(m_logins.size()) + ")";
}

void PasswordSettings::setNote(std::string text, bool error)
{
    // Text and colour are both set before the signal, so a listener never sees a new note with the
    // old note's colour. An empty text clears the note.
    m_note = std::move(text);
    m_noteIsError = error;
    m_changed.emit();
}

std::string PasswordSettings::siteOf(const std::string& typed)
{
    auto first = typed.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    auto last = typed.find_last_not_of(" \t\r\n");
    std::string site = typed.substr(first, last - first + 1);
    // Only an absolute address parses, so a bare "example.org" fails here and is kept as typed.
    // The host replaces the text only when there is one.
    if (GUri* uri = g_uri_parse(site.c_str(), G_URI_FLAGS_NONE, nullptr)) {
        if (const char* host = g_uri_get_host(uri); host && *host)
            site = host;
        g_uri_unref(uri);
    }
    // The unsigned char matters: tolower is undefined for the negative values that bytes beyond
    // ASCII may have as plain char.
    std::transform(site.begin(), site.end(), site.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return site;
}

void PasswordSettings::add(const std::string& typedSite, const std::string& user, const std::string& password,
    std::function<void(bool)> done)
{
    std::string site = siteOf(typedSite);
    if (site.empty() || password.empty()) {
        done(false);
        return;
    }
    std::weak_ptr<bool> alive = m_alive;
    // The callback takes its own copies of `site` and `done`, since the answer may come after add
    // has returned. An empty user name is let through to the store.
    m_store.save(site, user, password, [this, alive, site, done](Result<void> result) {
        if (alive.expired())
            return;
        if (!result) {
            setNote("Couldn't save the password for " + site + ": " + result.error().message, true);
            done(false);
            return;
        }
        done(true);
        reload();
    });
}

// Callers sort out Confirmed beforehand. It shares the refusal's branch here, so even a mistaken
// call can't read as a success.
void PasswordSettings::notConfirmed(OwnerAnswer answer, const std::string& undone)
{
    switch (answer) {
    case OwnerAnswer::Cancelled:
        // The user's own choice, not a fault: said plainly, and not in red.
        setNote("Cancelled, so " + undone + ".", false);
        return;
    case OwnerAnswer::Refused:
        setNote(Browser::ownerCheckWrongPassword, true);
        return;
    case OwnerAnswer::Confirmed:
    case OwnerAnswer::Unavailable:
        // The same words the window uses when a fill was refused: nothing goes ahead
        // unless the question was really asked and answered.
        setNote(Browser::ownerCheckRefusal, true);
        return;
    }
}

// The one path to a single login's password for both reveal and copy: the owner check, then the
// keyring, then `use`. Each failure ends the chain with a note, and `use` isn't called.
void PasswordSettings::withConfirmedPassword(const std::string& reason, const std::string& undone,
    const SavedLogin& login, std::function<void(const std::string&)> use)
{
    std::weak_ptr<bool> alive = m_alive;
    m_owner.confirm(reason + login.host, [this, alive, login, undone, use = std::move(use)](OwnerAnswer answer) {
        if (alive.expired())
            return;
        if (answer != OwnerAnswer::Confirmed) {
            notConfirmed(answer, undone);
            return;
        }
        m_store.password(login.host, login.user, [this, alive, login, use](Result<std::optional<std::string>> result) {
            if (alive.expired())
                return;
            // Two different failures: an error means the keyring couldn't be read, while a good
            // answer without a value means it holds no password for this login. The error test has
            // to come first, as *result needs a successful result.
            if (!result || !*result) {
                setNote(result ? "The keyring has no password for " + login.host + "."
                               : "Couldn't read the password: " + result.error().message,
                    true);
                return;
            }
            use(**result);
        });
    });
}

void PasswordSettings::toggleReveal(const SavedLogin& login)
{
    // Erasing tells whether the password was on show. If so, this call only hides it, which needs
    // no owner check.
    if (m_revealed.erase(id(login))) {
        m_changed.emit();
        return;
    }
    withConfirmedPassword("show your password for ", "the password wasn't shown", login,
        [this, login](const std::string& password) {
            // Stored before setNote, whose signal makes listeners ask revealed() again. It stays
            // in memory until it is hidden, the login is deleted or the page goes away.
            m_revealed[id(login)] = password;
            // The password is the answer now: a note left by an earlier try no longer applies.
            setNote("", false);
        });
}

std::optional<std::string> PasswordSettings::revealed(const SavedLogin& login) const
{
    auto found = m_revealed.find(id(login));
    if (found == m_revealed.end())
        return std::nullopt;
    return found->second;
}

void PasswordSettings::copy(const SavedLogin& login)
{
    withConfirmedPassword("copy your password for ", "nothing was copied", login, [this, login](const std::string& password) {
        if (m_clipboard)
            m_clipboard->setSecretText(password);
        setNote("Copied the password for " + login.host, false);
    });
}

void PasswordSettings::remove(const SavedLogin& login)
{
    std::weak_ptr<bool> alive = m_alive;
    m_store.remove(login.host, login.user, [this, alive, login](Result<void> result) {
        if (alive.expired())
            return;
        // Hidden whether or not the deletion worked. The reload below also runs in both cases, so
        // the list shows what the keyring really holds.
        m_revealed.erase(id(login));
        if (!result)
            setNote("Couldn't delete the password for " + login.host + ": " + result.error().message, true);
        reload();
    });
}

PromptContent PasswordSettings::deletePrompt(const SavedLogin& login)
{
    PromptContent prompt;
    prompt.icon = "key";
    prompt.title = "Delete the password for " + login.host + "?";
    prompt.message = "Vimek forgets it on this computer. The account itself isn't changed. This can't be undone.";
    prompt.buttons = {"Delete Password", "Cancel"};
    // An index into the buttons above, so it has to move with "Cancel" if their order changes.
    prompt.cancel = 1;
    prompt.destructive = true;
    return prompt;
}

void PasswordSettings::clearNeverSave()
{
    m_settings.remove(neverSaveKey);
    setNote("Every site can offer to save again.", false);
}

std::string PasswordSettings::neverSaveHint() const
{
    auto sites = loadDefaultsJSON<std::vector<std::string>>(m_settings, neverSaveKey, {});
    std::string joined;
    // The separator goes in front of every site but the first: two sites give "a.org, b.org", and
    // an empty list gives "None".
    for (const auto& site : sites)
        joined += (joined.empty() ? "" : ", ") + site;
    return joined.empty() ? "None" : joined;
}

void PasswordSettings::importText(const std::string& text)
{
    // The whole text is checked before any row is saved, so a file in another encoding changes
    // nothing. With the length given, GLib also refuses a text with zero bytes in it.
    if (!g_utf8_validate(text.data(), gssize(text.size()), nullptr)) {
        setNote("That file isn't UTF-8 text, so nothing was imported.", true);
        return;
    }
    auto file = readLoginsCSV(text);
    auto import = std::make_shared<Import>();
    import->rows = std::move(file.logins);
    import->skipped = file.skipped;
    import->notWebSites = file.notWebSites;
    // New or replaced is judged against the list as the page last read it, not by a fresh look
    // into the keyring.
    for (const auto& login : m_logins)
        import->existing.insert({login.host, login.user});
    saveNext(import);
}

void PasswordSettings::importUnreadable(const std::string& why)
{
    setNote("Couldn't read that file, so nothing was imported: " + why, true);
}

// Saves one row and calls itself from the answer; once no row is left it writes the summary. With
// 4 new, 1 replaced and 2 skipped the note starts "Imported 5 passwords (4 new, 1 replaced, 2 rows
// skipped)."
void PasswordSettings::saveNext(std::shared_ptr<Import> import)
{
    if (import->next == import->rows.size()) {
        std::size_t saved = import->added + import->replaced;
        std::string text = "Imported " + std::to_string(saved) + " passwords (" + std::to_string(import->added) + " new, "
            + std::to_string(import->replaced) + " replaced";
        if (import->skipped)
            text += ", " + plural(import->skipped, "row skipped", "rows skipped");
        text += ").";
        // Said apart: a login for javascript:, file: or an app is never offered on a page.
        if (import->notWebSites)
            text += import->notWebSites == 1
                ? std::string(" 1 row's site isn't a web address (http or https), so it was left out.")
                : " " + std::to_string(import->notWebSites)
                    + " rows' sites aren't web addresses (http or https), so they were left out.";
        if (import->failed)
            text += " " + plural(import->failed, "wasn't", "weren't") + " saved: " + import->firstError;
        if (saved)
            text += " You can delete the CSV now: it isn't encrypted.";
        // Red if a row failed or nothing was saved at all, even without an error, as with a file
        // that has no usable rows.
        setNote(text, import->failed > 0 || saved == 0);
        reload();
        return;
    }
    // The index moves on before the save, so the answer finds the next row and a failed one isn't
    // tried again.
    const auto& row = import->rows[import->next++];
    std::weak_ptr<bool> alive = m_alive;
    m_store.save(row.host, row.user, row.password, [this, alive, import, row](Result<void> result) {
        if (alive.expired())
            return;
        if (!result) {
            // The count is still 0 at the first failure only, so the note quotes the first error
            // while later ones are just counted.
            if (!import->failed++)
                import->firstError = result.error().message;
        } else if (import->existing.insert({row.host, row.user}).second)
            ++import->added;
        else
            ++import->replaced;
        saveNext(import);
    });
}

// Goes through the owner check, the file choice, a fresh list and then each password in turn.
// Nothing is written before the last password was asked for, so stopping on the way leaves no
// half-filled file.
void PasswordSettings::exportFile(
    std::function<void(std::function<void(std::optional<std::filesystem::path>)>)> chooseFile)
{
    std::weak_ptr<bool> alive = m_alive;
    m_owner.confirm("export your passwords", [this, alive, chooseFile](OwnerAnswer answer) {
        if (alive.expired())
            return;
        if (answer != OwnerAnswer::Confirmed) {
            notConfirmed(answer, "nothing was exported");
            return;
        }
        chooseFile([this, alive](std::optional<std::filesystem::path> file) {
            // No file means the choice was dropped, which ends the export without a note.
            if (alive.expired() || !file)
                return;
            auto run = std::make_shared<Export>();
            run->file = *file;
            // The list as it is in the keyring now, not as the page last read it.
            m_store.list([this, alive, run](Result<std::vector<SavedLogin>> logins) {
                if (alive.expired())
                    return;
                if (!logins) {
                    setNote("Couldn't export: " + logins.error().message, true);
                    return;
                }
                run->logins = std::move(*logins);
                readNext(run);
            });
        });
    });
}

void PasswordSettings::readNext(std::shared_ptr<Export> run)
{
    if (run->next == run->logins.size()) {
        // The end of the chain: all rows go out in one atomic write, so a failure doesn't leave a
        // partly written file under the chosen name.
        auto written = files::writeAtomically(run->file, loginsToCSV(run->rows));
        if (!written) {
            setNote("Couldn't export: " + written.error().message, true);
            return;
        }
        std::string text = "Exported. The file isn't encrypted: keep it somewhere safe.";
        if (run->unreadable)
            text += " " + plural(run->unreadable, "password", "passwords") + " couldn't be read and "
                + (run->unreadable == 1 ? "is" : "are") + " not in it.";
        // The export counts as done even when some passwords couldn't be read, but the note is
        // then red and says how many are left out.
        setNote(text, run->unreadable > 0);
        return;
    }
    const auto login = run->logins[run->next++];
    std::weak_ptr<bool> alive = m_alive;
    m_store.password(login.host, login.user, [this, alive, run, login](Result<std::optional<std::string>> result) {
        if (alive.expired())
            return;
        // A login with no password any more was deleted since the list was read: it is gone,
        // not unreadable. Only the keyring's refusal counts against the file.
        if (!result)
            ++run->unreadable;
        else if (*result)
            run->rows.push_back({login.host, login.user, **result});
        readNext(run);
    });
}

} // namespace vimek
