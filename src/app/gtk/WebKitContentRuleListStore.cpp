/*
 * Keeps compiled content-blocking lists in WebKit's filter stores and hands them out as shared
 * filter objects. A request to the engine boxes its completion on the heap as the callback's user
 * data, and the finish lambda unboxes and runs it once the engine answers. Two stores may be open:
 * the profile's own, made in the constructor and the only one written to, and a shipped one opened
 * on demand; both are read through load(). importList goes around the engine and puts an already
 * compiled file into the profile's folder, where a later lookup can find it.
 */
#include "app/gtk/WebKitContentRuleListStore.h"

#include "platform/Files.h"
#include "platform/Paths.h"

namespace vimek {

namespace {

// Completions travel through the C callbacks on the heap and are freed after one call.
template <typename Completion>
gpointer box(Completion completion)
{
    return new Completion(std::move(completion));
}

// The pointer carries no type, so each callback has to name the same Completion that box() was
// given; a different one would be undefined behaviour.
template <typename Completion>
std::unique_ptr<Completion> unbox(gpointer data)
{
    return std::unique_ptr<Completion>(static_cast<Completion*>(data));
}

using LookupCompletion = std::function<void(CompiledRuleListPtr)>;
using CompileCompletion = std::function<void(Result<CompiledRuleListPtr>)>;
using IdentifiersCompletion = std::function<void(std::vector<std::string>)>;
using RemoveCompletion = std::function<void()>;

} // namespace

// `filter` must not be null. Its identifier is copied, so identifier() can return a reference to a
// string this object owns.
WebKitCompiledRuleList::WebKitCompiledRuleList(WebKitUserContentFilter* filter)
    : m_filter(filter)
    , m_identifier(webkit_user_content_filter_get_identifier(filter))
{
}

WebKitCompiledRuleList::~WebKitCompiledRuleList()
{
    // A content manager that was given the filter holds a reference of its own, so dropping the
    // list here does not unblock pages already using it.
    webkit_user_content_filter_unref(m_filter);
}

WebKitContentRuleListStore::WebKitContentRuleListStore(const std::filesystem::path& folder)
    : m_folder(folder)
{
    (void)files::ensureDirectory(folder);
    // Made whether or not the folder could be, so m_store needs no null check later.
    m_store = webkit_user_content_filter_store_new(folder.c_str());
}

std::filesystem::path WebKitContentRuleListStore::defaultFolder()
{
    return paths::profileDirectory() / "ContentFilters";
}

WebKitContentRuleListStore::~WebKitContentRuleListStore()
{
    // Pending operations hold their own reference to the store.
    g_object_unref(m_store);
    // Still null when no lookupShipped call has found its folder.
    if (m_shipped)
        g_object_unref(m_shipped);
}

void WebKitContentRuleListStore::lookup(const std::string& identifier, LookupCompletion completion)
{
    // Looks in the profile's store alone; a miss answers null and does not fall back to the
    // shipped lists.
    load(m_store, identifier, std::move(completion));
}

void WebKitContentRuleListStore::lookupShipped(const std::filesystem::path& folder, const std::string& identifier,
    LookupCompletion completion)
{
    // With an error code, an unreadable or missing folder counts as "not a directory" instead of
    // throwing.
    std::error_code ec;
    // Here the completion runs before this call returns, while the path through load() answers
    // later from the main loop. Callers have to cope with both.
    if (!std::filesystem::is_directory(folder, ec)) {
        completion(nullptr);
        return;
    }
    // One shipped store is kept at a time. Lookups in folders A, A and then B open two stores: the
    // second reuses A's, the third drops it and opens B's. Clearing the pointer is what makes the
    // next step open the new one.
    if (m_shipped && m_shippedFolder != folder)
        g_clear_object(&m_shipped);
    if (!m_shipped) {
        // Nothing of ours writes to this store; the engine only reads a current list from it.
        m_shipped = webkit_user_content_filter_store_new(folder.c_str());
        m_shippedFolder = folder;
    }
    load(m_shipped, identifier, std::move(completion));
}

void WebKitContentRuleListStore::load(WebKitUserContentFilterStore* store, const std::string& identifier,
    LookupCompletion completion)
{
    // The lambda captures nothing, as a C callback must, and works only from its arguments. So an
    // answer may arrive after the C++ store object has been destroyed.
    webkit_user_content_filter_store_load(store, identifier.c_str(), nullptr,
        [](GObject* source, GAsyncResult* result, gpointer data) {
            auto completion = unbox<LookupCompletion>(data);
            GError* error = nullptr;
            // The finish call returns a reference that belongs to us, and WebKitCompiledRuleList
            // takes it over.
            WebKitUserContentFilter* filter = webkit_user_content_filter_store_load_finish(
                WEBKIT_USER_CONTENT_FILTER_STORE(source), result, &error);
            // Any failure to load (not stored, or stored by another engine version) means
            // the list has to be compiled again.
            g_clear_error(&error);
            (*completion)(filter ? std::make_shared<WebKitCompiledRuleList>(filter) : nullptr);
        },
        box(std::move(completion)));
}

void WebKitContentRuleListStore::compile(const std::string& identifier, const std::string& ruleText, CompileCompletion completion)
{
    // The text is copied into the bytes object, so `ruleText` need not outlive this call although
    // compiling goes on after it.
    GBytes* source = g_bytes_new(ruleText.data(), ruleText.size());
    webkit_user_content_filter_store_save(m_store, identifier.c_str(), source, nullptr,
        [](GObject* store, GAsyncResult* result, gpointer data) {
            auto completion = unbox<CompileCompletion>(data);
            GError* error = nullptr;
            WebKitUserContentFilter* filter = webkit_user_content_filter_store_save_finish(
                WEBKIT_USER_CONTENT_FILTER_STORE(store), result, &error);
            if (!filter) {
                // The message is copied before the error that owns it is freed.
                std::string message = error ? error->message : "unknown error";
                g_clear_error(&error);
                (*completion)(fail(message));
                return;
            }
            (*completion)(CompiledRuleListPtr(std::make_shared<WebKitCompiledRuleList>(filter)));
        },
        box(std::move(completion)));
    g_bytes_unref(source);
}

// Runs to its end before returning, unlike the other requests. True means only that the file is in
// place; whether the engine accepts it shows at the next lookup.
bool WebKitContentRuleListStore::importList(const std::filesystem::path& folder, const std::string& identifier)
{
    namespace fs = std::filesystem;
    // The engine keeps each compiled list in one file named after its identifier; ours are
    // made of letters, digits and dashes, which it uses in the name unchanged.
    const std::string name = "ContentRuleList-" + identifier;
    const fs::path from = folder / name;
    const fs::path to = m_folder / name;
    std::error_code ec;
    // A list that was not shipped is an ordinary case: false, with no warning and nothing touched.
    if (!fs::is_regular_file(from, ec))
        return false;
    // Copied beside the target and renamed over it, so that an interrupted copy never
    // leaves a cut-off list under the real name (nor under any name the engine lists).
    const fs::path partial = m_folder / ("." + name + ".partial");
    // For the identifier "ads-1" the copy is ".ContentRuleList-ads-1.partial", renamed to
    // "ContentRuleList-ads-1". Overwriting lets a partial file left by an interrupted run be
    // replaced.
    if (!fs::copy_file(from, partial, fs::copy_options::overwrite_existing, ec)) {
        g_warning("Vimek: cannot copy the shipped content-blocking list into %s: %s", m_folder.c_str(), ec.message().c_str());
        fs::remove(partial, ec);
        return false;
    }
    // Both names are in the same folder, so this is a plain rename that replaces an older list in
    // one step.
    fs::rename(partial, to, ec);
    if (ec) {
        g_warning("Vimek: cannot put the shipped content-blocking list in place in %s: %s", m_folder.c_str(), ec.message().c_str());
        fs::remove(partial, ec);
        return false;
    }
    return true;
}

void WebKitContentRuleListStore::identifiers(IdentifiersCompletion completion)
{
    webkit_user_content_filter_store_fetch_identifiers(m_store, nullptr,
        [](GObject* store, GAsyncResult* result, gpointer data) {
            auto completion = unbox<IdentifiersCompletion>(data);
            gchar** names = webkit_user_content_filter_store_fetch_identifiers_finish(
                WEBKIT_USER_CONTENT_FILTER_STORE(store), result);
            std::vector<std::string> out;
            // The array ends with a null entry. A null array gives an empty result, and g_strfreev
            // accepts it too.
            for (gchar** name = names; name && *name; ++name)
                out.emplace_back(*name);
            g_strfreev(names);
            (*completion)(std::move(out));
        },
        box(std::move(completion)));
}

void WebKitContentRuleListStore::remove(const std::string& identifier, RemoveCompletion completion)
{
    webkit_user_content_filter_store_remove(m_store, identifier.c_str(), nullptr,
        [](GObject* store, GAsyncResult* result, gpointer data) {
            auto completion = unbox<RemoveCompletion>(data);
            GError* error = nullptr;
            // The error is dropped: the completion runs whether or not there was a list to remove.
            webkit_user_content_filter_store_remove_finish(WEBKIT_USER_CONTENT_FILTER_STORE(store), result, &error);
            g_clear_error(&error);
            (*completion)();
        },
        box(std::move(completion)));
}

void installRuleList(WebKitUserContentManager* manager, const CompiledRuleListPtr& list)
{
    // Clearing first makes this a replacement, not an addition. A null list, or one that is not
    // WebKit's kind, fails the cast below and leaves the manager with no filters.
    webkit_user_content_manager_remove_all_filters(manager);
    if (auto* compiled = dynamic_cast<const WebKitCompiledRuleList*>(list.get()))
        webkit_user_content_manager_add_filter(manager, compiled->filter());
}

} // namespace vimek
