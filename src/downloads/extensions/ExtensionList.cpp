/*
 * Holds the state behind an extensions settings page and passes its actions to the shared store.
 * Only the field text and the last error live here; rows and busy text are read from the store at
 * each call. Store changes and local ones both end in m_changed, after which a view reads
 * everything again.
 */
#include "downloads/extensions/ExtensionList.h"

#include "downloads/extensions/ExtensionTabs.h"

namespace vimek {

ExtensionList::ExtensionList(Extensions& extensions, std::function<Browser*()> frontWindow)
    : m_extensions(extensions)
    , m_frontWindow(std::move(frontWindow))
{
    // The handler captures `this`, so the destructor has to disconnect it.
    m_storeChanged = m_extensions.changed().connect([this] { m_changed.emit(); });
}

ExtensionList::~ExtensionList()
{
    m_storeChanged.disconnect();
}

std::vector<ExtensionList::Row> ExtensionList::rows() const
{
    std::vector<Row> out;
    for (const auto& extension : m_extensions.contexts()) {
        Row row{extension.id, extension.manifest.name.empty() ? "Extension" : extension.manifest.name,
            extension.manifest.version, std::nullopt, extension.manifest.optionsPage.has_value()};
        // Joining a path with a leading slash would discard the folder; relative_path() turns
        // "/icons/a.png" into "icons/a.png" first.
        if (auto icon = extension.manifest.iconFor(24))
            row.icon = extension.folder / std::filesystem::path(*icon).relative_path();
        out.push_back(std::move(row));
    }
    return out;
}

void ExtensionList::setStoreText(std::string text)
{
    // Unchanged text emits nothing, so a view that writes the field back from the signal does not
    // loop.
    if (text == m_store)
        return;
    m_store = std::move(text);
    m_changed.emit();
}

std::string ExtensionList::installTitle() const
{
    return m_extensions.busy().value_or("Install");
}

bool ExtensionList::installEnabled() const
{
    return !m_store.empty() && !m_extensions.busy();
}

void ExtensionList::finished(Result<void> result, bool fromStore)
{
    if (result) {
        m_error.clear();
        if (fromStore)
            m_store.clear();
    } else {
        m_error = result.error().message;
    }
    m_changed.emit();
}

void ExtensionList::installFromStore()
{
    if (!installEnabled())
        return;
    // The callback may run after this object is gone. m_alive dies with it, so lock() then fails
    // before `this` is used.
    std::weak_ptr<int> alive = m_alive;
    m_extensions.installFromStore(m_store, [this, alive](Result<void> result) {
        if (alive.lock())
            finished(std::move(result), true);
    });
}

void ExtensionList::installFromFile(const std::filesystem::path& path)
{
    std::weak_ptr<int> alive = m_alive;
    m_extensions.installFromFile(path, [this, alive](Result<void> result) {
        if (alive.lock())
            finished(std::move(result), false);
    });
}

void ExtensionList::remove(const std::string& id)
{
    m_extensions.remove(id);
}

void ExtensionList::openOptions(const std::string& id)
{
    const LoadedExtension* extension = m_extensions.loaded(id);
    // Extension pages run only in ordinary windows.
    Browser* window = extensiontabs::focusedWindow(m_frontWindow ? m_frontWindow() : nullptr);
    if (!extension || !extension->manifest.optionsPage || !window)
        return;
    std::string page = *extension->manifest.optionsPage;
    // All leading slashes go, since one is added below: "//options.html" ends as "/options.html"
    // after the id.
    while (page.starts_with("/"))
        page.erase(0, 1);
    extensiontabs::openTab(window, "vimek-extension://" + id + "/" + page, true, false);
}

} // namespace vimek
