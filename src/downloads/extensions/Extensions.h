#pragma once

#include "downloads/extensions/ExtensionApprovals.h"
#include "downloads/extensions/ExtensionManifest.h"
#include "platform/Error.h"
#include "platform/HttpClient.h"
#include "platform/PromptPresenter.h"
#include "platform/Settings.h"

#include <sigc++/signal.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vimek {

// One loaded extension: its folder (named by its id) and what it was given.
struct LoadedExtension {
    std::string id;
    std::filesystem::path folder;
    ExtensionManifest manifest;
    ExtensionAccess granted;
};

// What runs loaded extensions: the engine adapter puts their scripts into pages and keeps
// their own pages. Headless code and tests run without one, or with a fake.
class ExtensionEngine {
public:
    virtual ~ExtensionEngine() = default;
    virtual void load(const LoadedExtension& extension) = 0;
    virtual void unload(const std::string& id) = 0;
};

enum class Ask { No, Yes };

// The installed web extensions: the folder they live in, which are approved, which are
// loaded, and installing from a file, a folder or the Chrome Web Store. One per process.
class Extensions {
public:
    using Done = std::function<void(Result<void>)>;

    struct Options {
        std::filesystem::path folder;
        Settings* settings = nullptr;
        // Where the user is asked; null: the program's shared presenter.
        PromptPresenter* prompts = nullptr;
        // Where store downloads come from: "https://host". A loopback "http://127.0.0.1:N"
        // is taken as well (tests); any other plain-HTTP origin is refused.
        std::string storeOrigin = "https://clients2.google.com";
    };
    explicit Extensions(Options options);
    ~Extensions();

    // The process's instance, set by the application; null before.
    static Extensions* shared();
    static void setShared(Extensions* extensions);

    void setEngine(ExtensionEngine* engine);

    const std::vector<LoadedExtension>& contexts() const { return m_loaded; }
    const LoadedExtension* loaded(const std::string& id) const;
    // "Downloading…" while a store install runs; none otherwise.
    const std::optional<std::string>& busy() const { return m_busy; }
    // contexts or busy changed.
    sigc::signal<void()>& changed() { return m_changed; }

    const std::filesystem::path& folder() const { return m_options.folder; }
    ExtensionApprovals& approvals() { return m_approvals; }

    // Loads every approved package in the folder (at launch); the first launch that keeps
    // approvals counts what is there as approved. Unapproved packages stay unloaded.
    void loadInstalled();
    // Loads the package in `folder`. With Ask::Yes the user is asked when it wants
    // anything it was not given; Ask::No refuses it then ("Not installed.").
    void loadFolder(const std::filesystem::path& folder, Ask ask, Done done);
    // Unloads the extension and deletes its folder. Its approval stays.
    void remove(const std::string& id);

    // A folder is copied, a "zip" or "crx" file unpacked; then the user is asked. A package
    // that fails or is declined leaves nothing behind.
    void installFromFile(const std::filesystem::path& path, Done done);
    // `text` is a store link or an extension id.
    void installFromStore(const std::string& text, Done done);

    static constexpr std::size_t maxDownloadBytes = 64u << 20;
    static constexpr int maxRedirects = 5;

private:
    void admit(const std::filesystem::path& staged, const std::string& id, Done done);
    void activate(const std::filesystem::path& folder, ExtensionManifest manifest, Done done);
    void fetch(std::string url, int redirectsLeft, std::function<void(Result<std::string>)> done);
    void setBusy(std::optional<std::string> text);
    std::filesystem::path stagingFolder();
    PromptPresenter& prompts() const;
    bool acceptableOrigin(const std::string& url) const;

    Options m_options;
    ExtensionApprovals m_approvals;
    ExtensionEngine* m_engine = nullptr;
    std::vector<LoadedExtension> m_loaded;
    std::optional<std::string> m_busy;
    sigc::signal<void()> m_changed;
    std::unique_ptr<HttpClient> m_http;
    std::vector<std::shared_ptr<HttpCall>> m_calls;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

} // namespace vimek
