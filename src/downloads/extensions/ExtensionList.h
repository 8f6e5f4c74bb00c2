#pragma once

#include "downloads/extensions/Extensions.h"

#include <sigc++/signal.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vimek {

class Browser;

// The Extensions settings page without its view: the store field, the last install
// error, the list of loaded extensions and what their buttons do. It owns no data; the
// list and the busy text are the shared Extensions store's.
class ExtensionList {
public:
    ExtensionList(Extensions& extensions, std::function<Browser*()> frontWindow);
    ~ExtensionList();

    struct Row {
        std::string id;
        std::string name;    // "Extension" when the package has none
        std::string version; // may be empty
        std::optional<std::filesystem::path> icon;
        bool hasOptions = false;
    };
    std::vector<Row> rows() const;

    const std::string& storeText() const { return m_store; }
    void setStoreText(std::string text);
    // The last install's failure, shown in red; empty when there is none.
    const std::string& error() const { return m_error; }
    // "Install", or the store's busy text while a download runs.
    std::string installTitle() const;
    bool installEnabled() const;

    // Installs what the field names. Success empties the field and the error; a failure
    // keeps the field and shows why.
    void installFromStore();
    // Installs a folder, .zip or .crx the user chose.
    void installFromFile(const std::filesystem::path& path);
    // Unloads the extension and deletes it, without asking.
    void remove(const std::string& id);
    // Opens the extension's options page in a new tab after the front window's current
    // tab and shows it; nothing without a window or an options page.
    void openOptions(const std::string& id);

    // The field, the error, the list or the busy text changed.
    sigc::signal<void()>& changed() { return m_changed; }

    static constexpr const char* firstSectionTitle = "Chrome extensions";
    static constexpr const char* note =
        "From the Chrome Web Store or a folder, run by Vimek\u2019s own extension layer on WebKitGTK: content "
        "scripts and styles, options pages, background pages, and the runtime, storage, tabs and windows APIs. "
        "webRequest, declarativeNetRequest, native messaging, sign-in (identity) and toolbar popups aren\u2019t "
        "available.";

private:
    void finished(Result<void> result, bool fromStore);

    Extensions& m_extensions;
    std::function<Browser*()> m_frontWindow;
    std::string m_store;
    std::string m_error;
    sigc::signal<void()> m_changed;
    sigc::connection m_storeChanged;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

} // namespace vimek
