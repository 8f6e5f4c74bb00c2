/*
 * Installs, loads and removes extensions, each kept in a folder named by its id. A file or a store
 * download is unpacked into a staging folder; admit checks its manifest, asks the user where
 * approval is lacking and renames it into place. From there, and from loadFolder for packages
 * already on disk, activate adds the extension to m_loaded, hands it to the engine if one is set
 * and emits m_changed. Answers from prompts and downloads come later, so their callbacks first
 * check m_alive; once the object is gone they return without calling done.
 */
#include "downloads/extensions/Extensions.h"

#include "downloads/extensions/ExtensionPrompt.h"
#include "downloads/extensions/ExtensionTexts.h"
#include "downloads/extensions/ExtensionUnpack.h"
#include "downloads/extensions/StoreLink.h"
#include "platform/Files.h"
#include "platform/Uuid.h"

#include <algorithm>
#include <system_error>

namespace vimek {

namespace fs = std::filesystem;

namespace {

Extensions* sharedExtensions = nullptr;

// The access checked against the approvals and the access recorded on consent both come from here,
// so the two are always compared like for like.
ExtensionAccess requestedBy(const ExtensionManifest& manifest)
{
    return {manifest.requestedPermissions(), manifest.requestedPatterns()};
}

// Errors are dropped: this is clean-up, also called for folders that were never made, such as the
// staging folder of an unpack that failed early.
void removeAll(const fs::path& path)
{
    std::error_code error;
    fs::remove_all(path, error);
}

bool isLoopbackOrigin(const std::string& url)
{
    for (const char* origin : {"http://127.0.0.1:", "http://127.0.0.1/", "http://localhost:", "http://[::1]:"})
        if (url.starts_with(origin))
            return true;
    return false;
}

} // namespace

// The settings pointer is dereferenced here, so it must be set. m_approvals reads it through
// m_options because options has been moved from by then, which relies on m_options being declared
// first.
Extensions::Extensions(Options options)
    : m_options(std::move(options))
    , m_approvals(*m_options.settings)
{
    files::ensureDirectory(m_options.folder);
}

Extensions::~Extensions()
{
    // Another instance may have been set as shared since; its pointer is left alone.
    if (sharedExtensions == this)
        sharedExtensions = nullptr;
}

Extensions* Extensions::shared()
{
    return sharedExtensions;
}

void Extensions::setShared(Extensions* extensions)
{
    sharedExtensions = extensions;
}

// Extensions loaded before there was an engine are handed over now. Null only detaches: no unload
// is called on the engine that was set.
void Extensions::setEngine(ExtensionEngine* engine)
{
    m_engine = engine;
    if (m_engine)
        for (const auto& extension : m_loaded)
            m_engine->load(extension);
}

// The pointer points into m_loaded, so it is good only until the list next changes.
const LoadedExtension* Extensions::loaded(const std::string& id) const
{
    auto at = std::find_if(m_loaded.begin(), m_loaded.end(), [&](const LoadedExtension& e) { return e.id == id; });
    return at == m_loaded.end() ? nullptr : &*at;
}

void Extensions::setBusy(std::optional<std::string> text)
{
    m_busy = std::move(text);
    m_changed.emit();
}

PromptPresenter& Extensions::prompts() const
{
    return m_options.prompts ? *m_options.prompts : PromptPresenter::shared();
}

// Lies inside the extensions folder, so admit can move it into place by a rename within one
// directory. The prefix makes loadInstalled throw it away instead of loading it, and the random
// part keeps two installs apart.
fs::path Extensions::stagingFolder()
{
    return m_options.folder / (".incoming-" + Uuid::random().string());
}

void Extensions::loadInstalled()
{
    m_approvals.migrateOnce(m_options.folder, [](const fs::path& folder) -> std::optional<ExtensionAccess> {
        auto manifest = readManifest(folder);
        if (!manifest)
            return std::nullopt;
        return requestedBy(*manifest);
    });
    std::error_code error;
    std::vector<fs::path> folders;
    std::vector<fs::path> stale;
    for (const auto& entry : fs::directory_iterator(m_options.folder, error)) {
        std::string name = entry.path().filename().string();
        // A staging folder left by an install that never finished is thrown away.
        if (name.starts_with(".incoming-"))
            stale.push_back(entry.path());
        else if (entry.is_directory(error) && !name.starts_with("."))
            folders.push_back(entry.path());
    }
    // Removed after the walk, since it is unspecified whether a directory iterator notices changes
    // made under it.
    for (const auto& folder : stale)
        removeAll(folder);
    // Directory order is unspecified; sorting gives the same load order at each launch.
    std::sort(folders.begin(), folders.end());
    // Launch never prompts. Results are dropped, so one package that fails does not keep the
    // others from loading.
    for (const auto& folder : folders)
        loadFolder(folder, Ask::No, [](Result<void>) { });
}

void Extensions::loadFolder(const fs::path& folder, Ask ask, Done done)
{
    auto manifest = readManifest(folder);
    if (!manifest) {
        done(std::unexpected(manifest.error()));
        return;
    }
    std::string id = folder.filename().string();
    auto missing = m_approvals.missing(id, requestedBy(*manifest));
    // Both tests are needed: a package that requests nothing has nothing missing, yet the user may
    // never have agreed to it.
    if (m_approvals.isApproved(id) && missing.empty()) {
        activate(folder, std::move(*manifest), std::move(done));
        return;
    }
    if (ask == Ask::No) {
        done(fail(exttext::notInstalled));
        return;
    }
    auto prompt = extensionPermissionPrompt(manifest->name, manifest->requestedPermissions(), manifest->requestedPatterns());
    // A weak pointer to m_alive tells the callback whether this object still exists. m_alive is
    // the last member declared, so it is the first destroyed, and callbacks run while the other
    // members go already see it expired.
    std::weak_ptr<int> alive = m_alive;
    prompts().present(prompt, std::nullopt,
        [this, alive, folder, id, manifest = *manifest, done = std::move(done)](PromptResult answer) mutable {
            if (!alive.lock())
                return;
            // Button 0 is consent; any other answer counts as a refusal.
            if (answer.button != 0) {
                done(fail(exttext::notInstalled));
                return;
            }
            // Must come before activate, which reads the granted access back from m_approvals.
            m_approvals.approve(id, requestedBy(manifest));
            activate(folder, std::move(manifest), std::move(done));
        });
}

void Extensions::activate(const fs::path& folder, ExtensionManifest manifest, Done done)
{
    std::string id = folder.filename().string();
    // A package loaded again is unloaded first, so it never runs twice.
    if (loaded(id)) {
        if (m_engine)
            m_engine->unload(id);
        std::erase_if(m_loaded, [&](const LoadedExtension& e) { return e.id == id; });
    }
    LoadedExtension extension{id, folder, std::move(manifest), m_approvals.granted(id)};
    m_loaded.push_back(extension);
    // Without an engine the extension just waits in m_loaded until setEngine passes it on.
    if (m_engine)
        m_engine->load(m_loaded.back());
    m_changed.emit();
    done({});
}

void Extensions::remove(const std::string& given)
{
    // The id may be a reference into the list it is about to leave.
    std::string id = given;
    // A package that is on disk but was not loaded, for want of approval for instance, is not
    // deleted here.
    if (!loaded(id))
        return;
    if (m_engine)
        m_engine->unload(id);
    std::erase_if(m_loaded, [&](const LoadedExtension& e) { return e.id == id; });
    // The id comes from our own list, which only holds folder names made here.
    removeAll(m_options.folder / id);
    m_changed.emit();
}

// Takes over the staged folder: it ends up renamed into place or deleted. If this object goes
// while the prompt is open, the folder stays until the next loadInstalled sweeps it.
void Extensions::admit(const fs::path& staged, const std::string& id, Done done)
{
    auto manifest = readManifest(staged);
    if (!manifest) {
        // The manifest's own message says what is wrong with it, and names the key.
        removeAll(staged);
        done(std::unexpected(manifest.error()));
        return;
    }
    auto missing = m_approvals.missing(id, requestedBy(*manifest));
    // Kept as a closure because it runs either at once or after the prompt. The manifest is copied
    // into it, as the prompt below still reads the original.
    auto install = [this, staged, id, manifest = *manifest](Done finish) mutable {
        // Only now, with the new package checked and accepted, does the old one go: a
        // failed reinstall keeps what worked.
        fs::path target = m_options.folder / id;
        if (loaded(id)) {
            if (m_engine)
                m_engine->unload(id);
            // With the id out of the list, activate finds nothing loaded under it and does not
            // unload a second time.
            std::erase_if(m_loaded, [&](const LoadedExtension& e) { return e.id == id; });
        }
        // The old folder is set aside, not deleted, so that it can be renamed back if the staged
        // one cannot take its place.
        fs::path old = m_options.folder / (".incoming-old-" + Uuid::random().string());
        std::error_code error;
        bool hadOld = fs::exists(target, error);
        if (hadOld)
            fs::rename(target, old, error);
        if (!error)
            fs::rename(staged, target, error);
        if (error) {
            if (hadOld)
                fs::rename(old, target, error);
            removeAll(staged);
            finish(fail("Couldn't put the extension in place."));
            return;
        }
        removeAll(old);
        activate(target, std::move(manifest), std::move(finish));
    };
    if (m_approvals.isApproved(id) && missing.empty()) {
        install(std::move(done));
        return;
    }
    auto prompt = extensionPermissionPrompt(manifest->name, manifest->requestedPermissions(), manifest->requestedPatterns());
    std::weak_ptr<int> alive = m_alive;
    prompts().present(prompt, std::nullopt,
        [this, alive, staged, id, requested = requestedBy(*manifest), install = std::move(install),
            done = std::move(done)](PromptResult answer) mutable {
            if (!alive.lock())
                return;
            // Install has not run yet, so declining an update leaves the installed version
            // untouched.
            if (answer.button != 0) {
                removeAll(staged);
                done(fail(exttext::notInstalled));
                return;
            }
            m_approvals.approve(id, requested);
            install(std::move(done));
        });
}

void Extensions::installFromFile(const fs::path& path, Done done)
{
    fs::path staged = stagingFolder();
    std::string extension = path.extension().string();
    Result<void> unpacked;
    if (extension == ".zip" || extension == ".crx") {
        std::error_code error;
        // On failure file_size returns the largest value, which would pass for a file that is too
        // big; the error test lets files::read report the real reason.
        if (fs::file_size(path, error) > maxDownloadBytes && !error) {
            done(fail(exttext::cannotUnpack));
            return;
        }
        auto bytes = files::read(path);
        if (!bytes) {
            done(std::unexpected(bytes.error()));
            return;
        }
        unpacked = unpackExtension(*bytes, staged);
    } else {
        unpacked = copyExtensionFolder(path, staged);
    }
    if (!unpacked) {
        removeAll(staged);
        // Nothing "came back" from a file of the user's own: it is said in its own words.
        if (unpacked.error().message == exttext::notExtension)
            done(fail(exttext::notExtensionFile));
        else
            done(std::unexpected(unpacked.error()));
        return;
    }
    // A file carries no id, so a new one is made: installing the same file twice gives two
    // extensions, where a store install replaces its earlier copy.
    admit(staged, Uuid::random().string(), std::move(done));
}

bool Extensions::acceptableOrigin(const std::string& url) const
{
    return url.starts_with("https://") || (isLoopbackOrigin(url) && isLoopbackOrigin(m_options.storeOrigin));
}

void Extensions::fetch(std::string url, int redirectsLeft, std::function<void(Result<std::string>)> done)
{
    if (!acceptableOrigin(url)) {
        done(fail(exttext::storeRefused));
        return;
    }
    if (!m_http)
        m_http = std::make_unique<HttpClient>(60);
    HttpRequest request;
    request.url = url;
    // The client must not follow redirects itself: each hop comes back through fetch, so its
    // target is checked by acceptableOrigin too.
    request.redirects = Redirects::Refuse;
    // Made before send returns, so that the callback can name the call it has to take out of
    // m_calls.
    auto call = std::make_shared<HttpCall>();
    m_calls.push_back(call);
    std::weak_ptr<int> alive = m_alive;
    auto finished = [this, alive, call] {
        if (alive.lock())
            std::erase(m_calls, call);
    };
    *call = m_http->send(request, [this, alive, url, redirectsLeft, finished, done](HttpResult<std::unique_ptr<HttpResponse>> answer) mutable {
        if (!alive.lock())
            return;
        if (!answer) {
            finished();
            done(fail(answer.error().message));
            return;
        }
        // Shared so that the body callback can keep the response alive until reading ends.
        std::shared_ptr<HttpResponse> response = std::move(*answer);
        int status = response->status();
        if (status >= 300 && status < 400) {
            finished();
            auto location = response->header("Location");
            // Starting from maxRedirects, 5, five redirects are followed and a sixth is refused.
            if (!location || redirectsLeft <= 0) {
                done(fail(exttext::storeRefused));
                return;
            }
            GUri* base = g_uri_parse(url.c_str(), G_URI_FLAGS_NONE, nullptr);
            GUri* next = base ? g_uri_parse_relative(base, location->c_str(), G_URI_FLAGS_NONE, nullptr) : nullptr;
            std::string target;
            if (next) {
                char* text = g_uri_to_string(next);
                target = text;
                g_free(text);
                g_uri_unref(next);
            }
            if (base)
                g_uri_unref(base);
            fetch(target, redirectsLeft - 1, std::move(done));
            return;
        }
        if (status != 200) {
            finished();
            done(fail(exttext::storeRefused));
            return;
        }
        readBody(*response, maxDownloadBytes, [alive, response, finished, done](HttpResult<HttpBody> body) {
            if (!alive.lock())
                return;
            finished();
            if (!body) {
                done(fail(body.error().message));
                return;
            }
            // A body cut off at maxDownloadBytes is not a whole package. One of 16 bytes is
            // refused as well, one of 17 goes on.
            if (body->truncated || body->bytes.size() <= 16) {
                done(fail(exttext::storeRefused));
                return;
            }
            done(std::move(body->bytes));
        });
    });
}

void Extensions::installFromStore(const std::string& text, Done done)
{
    auto id = storeIdIn(text);
    if (!id) {
        done(fail(exttext::notStoreLink));
        return;
    }
    setBusy("Downloading\u2026");
    std::weak_ptr<int> alive = m_alive;
    fetch(storeDownloadURL(m_options.storeOrigin, *id), maxRedirects,
        [this, alive, id = *id, done = std::move(done)](Result<std::string> package) mutable {
            if (!alive.lock())
                return;
            // Wraps done so that each way out from here clears the busy text first. It travels
            // through admit, so the text stays up while the user is being asked.
            auto finish = [this, done = std::move(done)](Result<void> result) {
                setBusy(std::nullopt);
                done(std::move(result));
            };
            if (!package) {
                finish(std::unexpected(package.error()));
                return;
            }
            fs::path staged = stagingFolder();
            auto unpacked = unpackExtension(*package, staged);
            if (!unpacked) {
                removeAll(staged);
                finish(std::unexpected(unpacked.error()));
                return;
            }
            // The store id becomes the folder name; storeIdIn lets through just 32 letters from a
            // to p, so it holds no dots or separators.
            admit(staged, id, std::move(finish));
        });
}

} // namespace vimek
