#pragma once

#include "platform/OwnerCheck.h"
#include "platform/PromptContent.h"
#include "platform/WebsitePasswords.h"

#include <sigc++/signal.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vimek {

class Clipboard;
class Settings;

// The Passwords page: the saved website logins in the keyring, searched, added by hand,
// revealed and copied behind the owner check, deleted, imported from and exported to a CSV
// file. Passwords are read one at a time and only when the user asks; nothing here keeps
// them beyond what is shown. Every answer comes on the main loop and is dropped when the
// page is gone.
class PasswordSettings {
public:
    PasswordSettings(Settings& settings, WebsitePasswordStore& store, OwnerCheck& owner, Clipboard* clipboard);
    ~PasswordSettings();

    // Reads the list of logins (no passwords).
    void reload();
    const std::vector<SavedLogin>& logins() const { return m_logins; }
    bool loaded() const { return m_loaded; }
    // The logins whose site or user name contains `query`, case ignored.
    std::vector<SavedLogin> shown(const std::string& query) const;
    // The text shown when `shown(query)` is empty.
    std::string emptyText() const;
    std::string savedTitle() const;

    // The one-line result of the last action; red when it is an error.
    const std::string& note() const { return m_note; }
    bool noteIsError() const { return m_noteIsError; }

    // Stores a login; `done` gets true when it was saved (the form may then be emptied),
    // false when nothing was stored (the form keeps its text and the note says why).
    // The site is trimmed and lower-cased, and a full address gives its host.
    void add(const std::string& site, const std::string& user, const std::string& password,
        std::function<void(bool)> done);
    static std::string siteOf(const std::string& typed);

    // Shows or hides the password of one login; showing asks the owner check first.
    void toggleReveal(const SavedLogin& login);
    std::optional<std::string> revealed(const SavedLogin& login) const;
    void copy(const SavedLogin& login);
    void remove(const SavedLogin& login);

    // The question before a login is deleted: "Delete Password" (0) or "Cancel" (1, Esc).
    static PromptContent deletePrompt(const SavedLogin& login);

    void clearNeverSave();
    std::string neverSaveHint() const;

    // Imports a password CSV read from a file.
    void importText(const std::string& text);
    // The chosen file could not be read at all.
    void importUnreadable(const std::string& why);
    // Asks the owner check, then `chooseFile` for where to write; writes the file with only
    // the owner able to read it.
    void exportFile(std::function<void(std::function<void(std::optional<std::filesystem::path>)>)> chooseFile);

    // Emitted on the main loop after anything the page shows changed.
    sigc::signal<void()>& changed() { return m_changed; }

    static constexpr const char* neverSaveKey = "neverSavePasswordsFor";

private:
    struct Import;
    struct Export;
    void setNote(std::string text, bool error);
    void saveNext(std::shared_ptr<Import> import);
    void readNext(std::shared_ptr<Export> run);
    // Says in the note why the owner check let nothing go ahead; `undone` completes
    // "Cancelled, so …" (as in "the password wasn't shown").
    void notConfirmed(OwnerAnswer answer, const std::string& undone);
    // Runs `use` with the login's password once the owner check passed and the keyring
    // gave it; says why in the note otherwise.
    void withConfirmedPassword(const std::string& reason, const std::string& undone, const SavedLogin& login,
        std::function<void(const std::string&)> use);
    static std::string id(const SavedLogin& login) { return login.host + "\n" + login.user; }

    Settings& m_settings;
    WebsitePasswordStore& m_store;
    OwnerCheck& m_owner;
    Clipboard* m_clipboard;
    std::vector<SavedLogin> m_logins;
    bool m_loaded = false;
    std::optional<std::string> m_loadError;
    std::map<std::string, std::string> m_revealed;
    std::string m_note;
    bool m_noteIsError = false;
    sigc::signal<void()> m_changed;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace vimek
