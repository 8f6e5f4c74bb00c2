// The sidebar's marks (rename, drag, space editor, archive popover) and the tab commands of
// its menus: renaming, muting, pinned homes, duplicating, spaces and folders.
#include "model/Browser.h"

#include "model/HostNames.h"

#include <glib.h>

#include <algorithm>

namespace vimek {

namespace {

std::string trimmedTitle(const std::string& text)
{
    auto isSpace = [](unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    size_t start = 0;
    size_t end = text.size();
    while (start < end && isSpace(text[start]))
        ++start;
    while (end > start && isSpace(text[end - 1]))
        --end;
    return text.substr(start, end - start);
}

bool isAddress(const std::string& text)
{
    return !text.empty() && g_uri_is_valid(text.c_str(), G_URI_FLAGS_NONE, nullptr);
}

} // namespace

void Browser::setRenamingTab(const std::optional<Uuid>& id)
{
    if (m_renamingTab == id)
        return;
    m_renamingTab = id;
    m_changedSignal.emit();
}

void Browser::setDraggingTab(const std::optional<Uuid>& id)
{
    if (m_draggingTab == id)
        return;
    m_draggingTab = id;
    m_changedSignal.emit();
}

void Browser::setEditingSpace(bool on)
{
    if (m_editingSpace == on)
        return;
    m_editingSpace = on;
    m_changedSignal.emit();
}

void Browser::setArchiveOpen(bool on)
{
    if (m_archiveOpen == on)
        return;
    m_archiveOpen = on;
    m_changedSignal.emit();
}

void Browser::renameTab(Tab& tab, const std::string& title)
{
    std::string name = trimmedTitle(title);
    tab.updateRecord([&](TabRecord& r) {
        if (name.empty())
            r.customTitle.reset();
        else
            r.customTitle = name;
    });
    m_renamingTab.reset();
    changed();
}

void Browser::startRename(Tab& tab)
{
    if (settings().stringValue("layout", "side") == "top" || settings().boolValue("folded", false)) {
        showToast("Rename works in the side column. Unfold it with Ctrl+Alt+S.");
        return;
    }
    if (settings().boolValue("autoHideColumn", false))
        settings().set("revealColumn", true);
    setRenamingTab(tab.id());
}

void Browser::toggleMute(Tab* given)
{
    Tab* t = given ? given : activeTab();
    if (!t)
        return;
    bool muted = !t->muted();
    t->setMuted(muted);
    if (Page* page = t->page())
        page->setMuted(muted);
    showToast((muted ? "Muted " : "Sound on for ") + displayHost(t->record().url));
}

void Browser::backToPinnedPage(Tab& tab)
{
    if (!tab.record().homeURL || !isAddress(*tab.record().homeURL))
        return;
    tab.navigate(*tab.record().homeURL);
    if (!isCurrentTab(tab))
        selectTab(tab);
    else
        changed();
}

void Browser::pinThisPageInstead(Tab& tab)
{
    tab.updateRecord([](TabRecord& r) { r.homeURL = r.url; });
    changed();
    showToast("This pin now comes back to " + displayHost(tab.record().url));
}

void Browser::duplicateTab(Tab* given)
{
    Tab* t = given ? given : activeTab();
    if (!t)
        return;
    TabRecord copy;
    // A copy is an ordinary tab of the space the original shows in, next to it.
    copy.space = t->record().isFavorite() ? m_activeSpaceID : t->record().space;
    copy.url = t->record().url;
    copy.title = t->record().title;
    copy.folder = t->record().pinned ? std::nullopt : t->record().folder;
    copy.lastActive = time().now();
    auto made = makeTab(std::move(copy));
    Tab& placed = *made;
    auto it = std::find_if(m_tabs.begin(), m_tabs.end(), [&](const auto& other) { return other.get() == t; });
    m_tabs.insert(it == m_tabs.end() ? m_tabs.end() : it + 1, std::move(made));
    selectTab(placed);
}

void Browser::moveTabToSpace(Tab& tab, const Uuid& spaceID)
{
    auto space = std::find_if(m_spaces.begin(), m_spaces.end(), [&](const Space& s) { return s.id == spaceID; });
    if (space == m_spaces.end())
        return;
    tab.updateRecord([&](TabRecord& r) { r.space = spaceID; });
    space->activeTab = tab.id();
    changed();
}

void Browser::takeTabOutOfFolder(Tab& tab)
{
    tab.updateRecord([](TabRecord& r) { r.folder.reset(); });
    changed();
}

void Browser::newFolderWithTab(Tab& tab) { createFolder("New Folder", std::nullopt, &tab); }

void Browser::emptyFolder(const Uuid& folderID)
{
    for (auto& t : m_tabs)
        if (t->record().folder == folderID)
            t->updateRecord([](TabRecord& r) { r.folder.reset(); });
    updateSpace(m_activeSpaceID, [&](Space& s) {
        if (s.folders)
            std::erase_if(*s.folders, [&](const TabFolder& f) { return f.id == folderID; });
    });
}

} // namespace vimek
