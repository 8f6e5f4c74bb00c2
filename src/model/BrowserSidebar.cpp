// The sidebar's marks (rename, drag, space editor, archive popover) and the tab commands of
// its menus: renaming, muting and folders.
#include "model/Browser.h"

#include "platform/HostNames.h"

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

} // namespace

void Browser::setRenamingTab(const std::optional<Uuid>& id)
{
    if (m_renamingTab == id)
        return;
    m_renamingTab = id;
    // The rename field takes the keyboard. A page focus still queued by the click that
    // selected the tab (the first of a double-click) would take it away again, and the
    // field, losing the keyboard, would end the rename at once.
    if (id)
        m_focusWork.cancel();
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

void Browser::setRevealColumn(bool on)
{
    if (m_revealColumn == on)
        return;
    m_revealColumn = on;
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
        showToast("Rename works in the side column. Unfold it with Ctrl+Shift+S.");
        return;
    }
    if (settings().boolValue("autoHideColumn", false))
        setRevealColumn(true);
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

void Browser::takeTabOutOfFolder(Tab& tab)
{
    tab.updateRecord([](TabRecord& r) { r.folder.reset(); });
    changed();
}

void Browser::setCustomTitles(const std::vector<std::pair<Uuid, std::optional<std::string>>>& names)
{
    for (const auto& [id, name] : names)
        if (Tab* t = tab(id))
            t->updateRecord([&](TabRecord& r) { r.customTitle = name; });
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
