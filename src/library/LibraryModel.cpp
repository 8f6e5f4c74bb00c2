#include "library/LibraryModel.h"

#include "library/Bookmarks.h"
#include "library/History.h"
#include "library/ReadingList.h"

#include <algorithm>

namespace vimek {

namespace {

std::string downloadFolderLine(const LibraryDownload& item)
{
    switch (item.state) {
    case LibraryDownloadState::Failed:
    case LibraryDownloadState::Cancelled:
        return "Failed";
    case LibraryDownloadState::Done:
        if (!item.dest)
            return "Downloaded";
        return item.dest->parent_path().filename().string();
    case LibraryDownloadState::Running:
        break;
    }
    return "Downloading…";
}

} // namespace

LibraryModel::LibraryModel(LibraryHost& host, Bookmarks& bookmarks, ReadingList& reading, History& history,
    LibrarySection section, LibraryKeyHints keys)
    : m_host(host)
    , m_bookmarks(bookmarks)
    , m_reading(reading)
    , m_history(history)
    , m_section(section)
    , m_keys(keys)
{
    auto redraw = [this] { refresh(); };
    m_connections.push_back(m_host.changed().connect(redraw));
    m_connections.push_back(m_bookmarks.itemsChanged().connect(redraw));
    m_connections.push_back(m_reading.itemsChanged().connect(redraw));
    m_connections.push_back(m_reading.loaded().connect(redraw));
    m_connections.push_back(m_history.loaded().connect(redraw));
}

LibraryModel::~LibraryModel()
{
    for (auto& connection : m_connections)
        connection.disconnect();
}

void LibraryModel::setSection(LibrarySection section)
{
    if (section == m_section)
        return;
    m_section = section;
    m_selectionChanged.emit();
}

void LibraryModel::show(LibrarySection section)
{
    if (section == m_section && m_query.empty())
        return;
    m_section = section;
    m_query.clear();
    m_selectionChanged.emit();
}

void LibraryModel::showNamed(std::string_view name)
{
    if (auto section = librarySectionNamed(name))
        show(*section);
}

void LibraryModel::setQuery(std::string query)
{
    if (query == m_query)
        return;
    m_query = std::move(query);
    m_selectionChanged.emit();
}

LibraryEntry LibraryModel::downloadEntry(const LibraryDownload& item) const
{
    LibraryEntry entry;
    entry.id = item.id.string();
    entry.title = item.name;
    entry.sub = downloadFolderLine(item);
    entry.icon = item.dest ? "doc" : "arrow.down.circle";
    if (item.state == LibraryDownloadState::Done)
        entry.file = item.dest;
    if (item.state == LibraryDownloadState::Running)
        entry.progress = item.progress;
    return entry;
}

const std::vector<LibraryEntry>& LibraryModel::entries(LibrarySection section) const
{
    auto& cached = m_entries[static_cast<size_t>(section)];
    if (!cached)
        cached = readEntries(section);
    return *cached;
}

std::vector<LibraryEntry> LibraryModel::readEntries(LibrarySection section) const
{
    std::vector<LibraryEntry> rows;
    switch (section) {
    case LibrarySection::Downloads:
        for (const auto& item : m_host.downloads())
            rows.push_back(downloadEntry(item));
        break;
    case LibrarySection::Archive: {
        auto archive = m_host.archive();
        // The tab archived last comes first.
        for (auto it = archive.rbegin(); it != archive.rend(); ++it) {
            LibraryEntry entry;
            entry.id = it->id.string();
            entry.title = it->title.empty() ? it->url : it->title;
            setLibraryAddress(entry, it->url);
            entry.icon = "archivebox";
            entry.date = it->lastActive;
            Uuid id = it->id;
            entry.removable = [this, id] { m_host.removeArchived(id); };
            entry.open = [this, id] { m_host.restoreArchived(id); };
            rows.push_back(std::move(entry));
        }
        break;
    }
    case LibrarySection::Reading:
        for (const auto& item : m_reading.items()) {
            LibraryEntry entry;
            entry.id = item.id.string();
            entry.title = item.title;
            setLibraryAddress(entry, item.url);
            entry.icon = item.read ? "circle" : "circle.fill";
            entry.date = item.added;
            entry.unread = !item.read;
            Uuid id = item.id;
            entry.removable = [this, id] { m_reading.remove(id); };
            rows.push_back(std::move(entry));
        }
        break;
    case LibrarySection::Bookmarks:
        for (const Bookmark* link : bookmarkLinks(m_bookmarks.items())) {
            LibraryEntry entry;
            entry.id = link->id.string();
            entry.title = link->title;
            setLibraryAddress(entry, *link->url);
            entry.icon = "star";
            Uuid id = link->id;
            entry.removable = [this, id] { m_bookmarks.remove(id); };
            rows.push_back(std::move(entry));
        }
        break;
    case LibrarySection::History:
        for (auto& visited : m_history.recentEntries(historyLimit)) {
            LibraryEntry entry;
            entry.id = visited.url;
            entry.title = visited.title.empty() ? visited.url : visited.title;
            setLibraryAddress(entry, visited.url);
            entry.icon = "clock";
            entry.date = visited.last;
            rows.push_back(std::move(entry));
        }
        break;
    }
    return rows;
}

std::vector<LibraryEntry> LibraryModel::shownEntries(LibrarySection section) const
{
    const auto& rows = entries(section);
    if (m_query.empty())
        return rows;
    std::vector<LibraryEntry> shown;
    auto folded = foldLibraryQuery(m_query);
    for (const auto& entry : rows)
        if (entry.matchesFolded(folded))
            shown.push_back(entry);
    return shown;
}

bool LibraryModel::isShown(const LibraryEntry& entry) const
{
    return m_query.empty() || entry.matchesFolded(foldLibraryQuery(m_query));
}

std::vector<size_t> LibraryModel::counts() const
{
    std::vector<size_t> numbers;
    auto folded = foldLibraryQuery(m_query);
    for (auto section : librarySections) {
        const auto& rows = entries(section);
        numbers.push_back(m_query.empty() ? rows.size()
                                          : static_cast<size_t>(std::count_if(rows.begin(), rows.end(),
                                                [&](const LibraryEntry& e) { return e.matchesFolded(folded); })));
    }
    return numbers;
}

std::string LibraryModel::placeholder() const { return "Search " + std::string(librarySectionTitle(m_section)); }

std::string LibraryModel::emptySymbol() const
{
    return m_query.empty() ? std::string(librarySectionSymbol(m_section)) : "magnifyingglass";
}

std::string LibraryModel::emptyText() const
{
    if (m_query.empty())
        return std::string(librarySectionEmptyText(m_section, m_keys));
    return "Nothing in " + std::string(librarySectionTitle(m_section)) + " matches “" + m_query + "”.";
}

bool LibraryModel::offersClearHistory() const
{
    if (m_section != LibrarySection::History)
        return false;
    const auto& rows = entries(LibrarySection::History);
    return std::any_of(rows.begin(), rows.end(), [&](const LibraryEntry& e) { return isShown(e); });
}

void LibraryModel::refresh()
{
    for (auto& cached : m_entries)
        cached.reset();
    m_contentChanged.emit();
}

bool LibraryModel::offersClearDownloads() const
{
    return m_section == LibrarySection::Downloads && !m_host.downloads().empty();
}

PromptContent LibraryModel::clearHistoryPrompt()
{
    PromptContent prompt;
    prompt.icon = "clock.arrow.circlepath";
    prompt.title = "Clear all history?";
    prompt.message = "Every page you've visited is forgotten, in every space. Open tabs, bookmarks and passwords "
                     "stay. This can't be undone.";
    prompt.buttons = {"Clear History", "Cancel"};
    prompt.cancel = 1;
    prompt.destructive = true;
    return prompt;
}

void LibraryModel::clearHistory()
{
    m_host.ask(clearHistoryPrompt(), [this](int button) {
        if (button != 0)
            return;
        m_history.clear();
        refresh();
    });
}

void LibraryModel::clearFinishedDownloads() { m_host.clearFinishedDownloads(); }

void LibraryModel::open(const LibraryEntry& entry)
{
    if (entry.open)
        return entry.open();
    if (entry.file)
        return m_host.openFile(*entry.file);
    if (!entry.url || !m_host.hasFrontWindow())
        return;
    m_reading.markReadByURL(*entry.url);
    m_host.openInFrontWindow(*entry.url);
}

std::vector<LibraryMenuItem> LibraryModel::menu(const LibraryEntry& entry) const
{
    using Action = LibraryMenuItem::Action;
    std::vector<LibraryMenuItem> items;
    std::string primary = entry.file ? "Open" : entry.open ? "Restore" : "Open in New Tab";
    items.push_back({Action::Open, primary, entry.url.has_value() || entry.file.has_value()});
    if (entry.url) {
        items.push_back({Action::CopyLink, "Copy Link"});
        bool offersReading = m_section == LibrarySection::History || m_section == LibrarySection::Bookmarks;
        if (offersReading && !m_reading.contains(*entry.url))
            items.push_back({Action::AddToReadingList, "Add to Reading List"});
    }
    if (m_section == LibrarySection::Reading && Uuid::parse(entry.id))
        items.push_back({Action::ToggleRead, entry.unread ? "Mark as Read" : "Mark as Unread"});
    if (entry.file)
        items.push_back({Action::ShowInFolder, "Show in Folder"});
    if (entry.removable)
        items.push_back({Action::Remove, "Remove", true, true});
    return items;
}

void LibraryModel::run(LibraryMenuItem::Action action, const LibraryEntry& entry)
{
    using Action = LibraryMenuItem::Action;
    switch (action) {
    case Action::Open:
        return open(entry);
    case Action::CopyLink:
        if (!entry.url)
            return;
        m_host.copyText(*entry.url);
        return m_host.toast("Link copied");
    case Action::AddToReadingList:
        if (!entry.url)
            return;
        m_reading.add(*entry.url, entry.title);
        return m_host.toast("Saved to Reading List");
    case Action::ToggleRead:
        if (auto id = Uuid::parse(entry.id))
            m_reading.setRead(*id, entry.unread);
        return;
    case Action::ShowInFolder:
        if (entry.file)
            m_host.showInFolder(*entry.file);
        return;
    case Action::Remove:
        if (entry.removable)
            entry.removable();
        return;
    }
}

} // namespace vimek
