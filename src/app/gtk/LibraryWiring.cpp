/*
 * Backs the Library window with data from whichever browser window is in front, from the download
 * manager and from the desktop. archive() and downloads() build new lists at each call, and
 * changed() is emitted when they should be read again: on the manager's signal, on a half-second
 * timer, or when a browser's signal reveals a different archive. The hooks for finding and
 * presenting the front browser are called without a test, so they must be set.
 */
#include "app/gtk/LibraryWiring.h"

#include "downloads/Downloads.h"
#include "downloads/gtk/DownloadDesktop.h"
#include "library/Bookmarks.h"
#include "library/History.h"
#include "library/LibraryModel.h"
#include "library/ReadingList.h"
#include "library/gtk/LibraryWindow.h"
#include "model/Browser.h"
#include "model/Clipboard.h"
#include "ui/gtk/WindowPromptPresenter.h"

#include <glibmm/main.h>

#include <algorithm>

namespace vimek::gtk {

namespace {

LibraryDownloadState libraryState(DownloadState state)
{
    switch (state) {
    case DownloadState::Running: return LibraryDownloadState::Running;
    case DownloadState::Done: return LibraryDownloadState::Done;
    case DownloadState::Failed: return LibraryDownloadState::Failed;
    case DownloadState::Cancelled: return LibraryDownloadState::Cancelled;
    }
    // Reached only by a value outside the four cases. With no default label, the compiler can warn
    // when a new state is left unmapped.
    return LibraryDownloadState::Failed;
}

} // namespace

LibraryWiring::LibraryWiring(Hooks hooks)
    : m_hooks(std::move(hooks))
{
    if (m_hooks.downloads)
        m_connections.push_back(m_hooks.downloads->changed().connect([this] { changed().emit(); }));
    // The manager tells of states, not of every byte: running downloads' bars are read
    // again twice a second while the Library is on screen.
    m_connections.push_back(Glib::signal_timeout().connect(
        [this] {
            // Once no item is Running the timer stays silent, so the last step to Done or Failed
            // reaches the Library through the manager's own signal.
            if (m_window && m_window->is_visible() && m_hooks.downloads
                && std::ranges::any_of(m_hooks.downloads->items(),
                    [](const DownloadItem& item) { return item.state == DownloadState::Running; }))
                changed().emit();
            // True keeps the timer repeating; false would end it after its first tick.
            return true;
        },
        500));
}

LibraryWiring::~LibraryWiring()
{
    // The slots are lambdas holding a bare this, which sigc++ cannot track, so the timer could
    // otherwise call into a destroyed object.
    for (auto& connection : m_connections)
        connection.disconnect();
    // The window's model refers to this object as its host, so it goes while the host's members
    // are still alive.
    m_window.reset();
}

void LibraryWiring::open(LibrarySection section)
{
    if (!m_window) {
        auto model = std::make_unique<LibraryModel>(*this, Bookmarks::shared(), ReadingList::shared(),
            History::shared(), section);
        m_window = std::make_unique<LibraryWindow>(std::move(model));
        if (m_hooks.adopt)
            m_hooks.adopt(*m_window);
    }
    m_seenArchive.clear();
    for (auto& record : archive())
        m_seenArchive.push_back(record.id);
    m_window->showSection(section);
}

bool LibraryWiring::isLibrary(const Gtk::Window* window) const
{
    return m_window && window == m_window.get();
}

void LibraryWiring::windowOpened(Browser& browser)
{
    m_connections.push_back(browser.signalChanged().connect([this] { archiveMayHaveChanged(); }));
}

void LibraryWiring::archiveMayHaveChanged()
{
    // Nothing is recorded while the window is hidden; open() takes the list of ids anew.
    if (!m_window || !m_window->is_visible())
        return;
    std::vector<Uuid> ids;
    for (auto& record : archive())
        ids.push_back(record.id);
    // Order counts too: going from ids A, B to B, A emits, while a new title under the same ids
    // does not.
    if (ids == m_seenArchive)
        return;
    m_seenArchive = std::move(ids);
    changed().emit();
}

std::vector<LibraryArchivedTab> LibraryWiring::archive() const
{
    std::vector<LibraryArchivedTab> tabs;
    if (Browser* front = m_hooks.frontBrowser())
        for (const auto& record : front->archive())
            tabs.push_back({record.id, record.url, record.title, record.lastActive});
    return tabs;
}

void LibraryWiring::restoreArchived(const Uuid& id)
{
    Browser* front = m_hooks.frontBrowser();
    if (!front)
        return;
    for (const auto& record : front->archive())
        if (record.id == id) {
            // The return below ends the walk at once, so the loop never goes on over an archive
            // the restore may have altered.
            front->restoreArchivedTab(record, Select::Yes);
            m_hooks.present(*front);
            return;
        }
}

void LibraryWiring::removeArchived(const Uuid& id)
{
    if (Browser* front = m_hooks.frontBrowser())
        front->removeFromArchive(id);
}

bool LibraryWiring::hasFrontWindow() const { return m_hooks.frontBrowser() != nullptr; }

void LibraryWiring::openInFrontWindow(const std::string& url)
{
    Browser* front = m_hooks.frontBrowser();
    if (!front)
        return;
    Tab& tab = front->openTab(front->makeTab(front->freshRecord(url)), front->activeTab());
    front->selectTab(tab);
    front->changed();
    m_hooks.present(*front);
}

void LibraryWiring::toast(const std::string& text)
{
    if (Browser* front = m_hooks.frontBrowser())
        front->showToast(text);
}

void LibraryWiring::copyText(const std::string& text)
{
    if (m_hooks.clipboard)
        m_hooks.clipboard->setText(text);
}

std::vector<LibraryDownload> LibraryWiring::downloads() const
{
    std::vector<LibraryDownload> items;
    if (!m_hooks.downloads)
        return items;
    for (const auto& item : m_hooks.downloads->items()) {
        LibraryDownload download{item.id, item.name, item.dest, libraryState(item.state), std::nullopt};
        if (auto progress = m_hooks.downloads->progress(item.id))
            download.progress = progress->fraction();
        items.push_back(std::move(download));
    }
    return items;
}

void LibraryWiring::clearFinishedDownloads()
{
    if (m_hooks.downloads)
        m_hooks.downloads->clearFinished();
}

void LibraryWiring::openFile(const std::filesystem::path& file) { openDownloadedFile(file); }

void LibraryWiring::showInFolder(const std::filesystem::path& file) { showFileInFolder(file); }

void LibraryWiring::ask(PromptContent prompt, std::function<void(int)> answer)
{
    if (!m_hooks.prompts || !m_window) {
        // With no presenter or no window to sit over, the answer still comes, before ask()
        // returns: the prompt's cancel value, or -1 if it has none.
        answer(prompt.cancel.value_or(-1));
        return;
    }
    m_hooks.prompts->present(std::move(prompt), m_hooks.prompts->handleFor(*m_window),
        [answer = std::move(answer)](PromptResult result) { answer(result.button); });
}

} // namespace vimek::gtk
