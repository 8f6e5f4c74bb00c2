// Recently closed tabs, the archive, bulk closes with Undo and moving tabs between spaces.
// A tab brought back from either list is a new tab with a fresh id; its record leaves the
// list it came from.
#include "model/Browser.h"

#include "model/AddressText.h"
#include "platform/Counted.h"

#include <algorithm>
#include <unordered_set>

namespace vimek {

namespace {

std::vector<Uuid> idsOf(const std::vector<Tab*>& tabs)
{
    std::vector<Uuid> ids;
    ids.reserve(tabs.size());
    for (Tab* t : tabs)
        ids.push_back(t->id());
    return ids;
}

} // namespace

TabRecord Browser::reopenedRecord(const TabRecord& saved, KeepPin keepPin) const
{
    TabRecord r;
    bool spaceExists
        = std::any_of(m_spaces.begin(), m_spaces.end(), [&](const Space& s) { return s.id == saved.space; });
    r.space = spaceExists ? saved.space : m_activeSpaceID;
    r.url = absoluteAddress(saved.url).value_or("");
    r.title = saved.title;
    r.pinned = keepPin == KeepPin::Yes && saved.pinned;
    r.lastActive = m_services.time->now();
    if (keepPin == KeepPin::No)
        r.customTitle = saved.customTitle;
    if (r.pinned)
        r.homeURL = r.url;
    return r;
}

void Browser::reopenClosedTab(const TabRecord& record)
{
    TabRecord saved = record; // the argument may be an element of m_closed
    std::erase_if(m_closed, [&](const TabRecord& r) { return r.id == saved.id; });
    Tab& placed = openTab(makeTab(reopenedRecord(saved, KeepPin::Yes)), activeTab());
    selectTab(placed);
    changed();
}

void Browser::closeOtherTabs(Tab& keep)
{
    auto tabs = sidebarTabs();
    std::erase_if(tabs, [&](Tab* t) { return t->id() == keep.id(); });
    closeTabsWithUndo(tabs, "other tabs", keep);
}

void Browser::closeTabsBelow(Tab& tab)
{
    auto tabs = sidebarTabs();
    auto it = std::find(tabs.begin(), tabs.end(), &tab);
    if (it == tabs.end())
        return;
    closeTabsWithUndo(std::vector<Tab*>(it + 1, tabs.end()), "tabs below", tab);
}

void Browser::closeTabsWithUndo(const std::vector<Tab*>& tabs, const std::string& noun, Tab& keep)
{
    if (tabs.empty()) {
        showToast("No " + noun + " to close");
        return;
    }
    auto ids = idsOf(tabs);
    if (Tab* current = activeTab(); current && std::find(ids.begin(), ids.end(), current->id()) != ids.end())
        selectTab(keep);
    std::vector<TabRecord> records;
    for (Tab* t : tabs)
        records.push_back(t->record());
    // Looked up by id each time: closing one tab may select another, never free it, but
    // the ids keep this independent of what closeTab does to the list.
    for (auto& id : ids)
        if (Tab* t = tab(id))
            closeTab(t);
    std::weak_ptr<Browser> weak = weak_from_this();
    showToastWithAction("Closed " + counted(records.size(), "tab"), "Undo", [weak, records] {
        if (auto self = weak.lock())
            self->reopenClosedTabs(records);
    });
}

void Browser::reopenClosedTabs(const std::vector<TabRecord>& records)
{
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
        std::erase_if(m_closed, [&](const TabRecord& r) { return r.id == it->id; });
        openTab(makeTab(reopenedRecord(*it, KeepPin::No)), activeTab());
        changed();
    }
}

void Browser::archiveTab(Tab& tab)
{
    if (tab.record().pinned)
        return;
    Uuid id = tab.id();
    closeTab(&tab);
    auto found = std::find_if(m_closed.rbegin(), m_closed.rend(), [&](const TabRecord& r) { return r.id == id; });
    if (found == m_closed.rend())
        return;
    m_archive.push_back(std::move(*found));
    m_closed.erase(std::next(found).base());
    trimArchive();
}

void Browser::trimArchive()
{
    if (m_archive.size() > archiveLimit)
        m_archive.erase(m_archive.begin(), m_archive.end() - archiveLimit);
}

void Browser::archiveTabs()
{
    auto tabs = sidebarTabs();
    if (tabs.empty())
        return;
    auto ids = idsOf(tabs);
    if (Tab* current = activeTab(); current && std::find(ids.begin(), ids.end(), current->id()) != ids.end())
        setActiveSpaceTab(std::nullopt);
    for (auto& id : ids)
        if (Tab* t = tab(id))
            archiveTab(*t);
    changed();
    std::weak_ptr<Browser> weak = weak_from_this();
    showToastWithAction("Archived " + counted(ids.size(), "tab"), "Undo", [weak, ids] {
        if (auto self = weak.lock())
            self->undoArchive(ids);
    });
}

void Browser::clearArchive()
{
    if (m_archive.empty())
        return;
    std::vector<TabRecord> cleared = std::move(m_archive);
    m_archive.clear();
    changed();
    std::weak_ptr<Browser> weak = weak_from_this();
    size_t count = cleared.size();
    showToastWithAction("Cleared " + counted(count, "archived tab"), "Undo", [weak, cleared = std::move(cleared)] {
        auto self = weak.lock();
        if (!self)
            return;
        // Tabs archived since the Clear are newer: they stay last. A record restored to a
        // tab meanwhile is not put back twice.
        std::vector<TabRecord> back;
        for (const auto& r : cleared)
            if (!self->tab(r.id) && std::none_of(self->m_archive.begin(), self->m_archive.end(),
                    [&](const TabRecord& a) { return a.id == r.id; }))
                back.push_back(r);
        back.insert(back.end(), self->m_archive.begin(), self->m_archive.end());
        self->m_archive = std::move(back);
        self->trimArchive();
        self->changed();
    });
}

void Browser::undoArchive(const std::vector<Uuid>& ids)
{
    std::unordered_set<Uuid> wanted(ids.begin(), ids.end());
    std::vector<TabRecord> found;
    for (auto& r : m_archive)
        if (wanted.contains(r.id))
            found.push_back(r);
    for (auto it = found.rbegin(); it != found.rend(); ++it)
        restoreArchivedTab(*it, Select::No);
}

void Browser::removeFromArchive(const Uuid& id)
{
    if (std::erase_if(m_archive, [&](const TabRecord& r) { return r.id == id; }) > 0)
        changed();
}

void Browser::restoreArchivedTab(const TabRecord& record, Select select)
{
    TabRecord saved = record; // the argument may be an element of m_archive
    std::erase_if(m_archive, [&](const TabRecord& r) { return r.id == saved.id; });
    Tab& placed = openTab(makeTab(reopenedRecord(saved, KeepPin::No)), activeTab());
    if (select == Select::Yes)
        selectTab(placed);
    changed();
}

void Browser::moveTabToSpace(Tab& tab, const Uuid& spaceID)
{
    // A tab moved to a space the window does not have would be shown nowhere until the
    // next launch repaired it.
    if (std::none_of(m_spaces.begin(), m_spaces.end(), [&](const Space& s) { return s.id == spaceID; }))
        return;
    bool wasCurrent = isCurrentTab(tab);
    tab.updateRecord([&](TabRecord& r) { r.space = spaceID; });
    if (wasCurrent) {
        auto loose = sidebarTabs();
        auto pins = pinnedTabs();
        Tab* next = !loose.empty() ? loose.front() : !pins.empty() ? pins.front() : nullptr;
        setActiveSpaceTab(next ? std::optional<Uuid>(next->id()) : std::nullopt);
        if (next)
            next->load();
    }
    changed();
}

} // namespace vimek
