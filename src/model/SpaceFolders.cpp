// Edits of one space's folder list.
#include "model/Space.h"

#include <algorithm>

namespace vimek {

void Space::appendFolder(TabFolder folder)
{
    // Only an append turns a missing list into an empty one first; the other edits return without
    // touching it.
    if (!folders)
        folders.emplace();
    folders->push_back(std::move(folder));
}

void Space::toggleFolder(const Uuid& folderID)
{
    if (!folders)
        return;
    // The loop runs on past a match, so folders sharing an id would flip together.
    for (auto& f : *folders)
        if (f.id == folderID)
            f.collapsed = !f.collapsed;
}

void Space::renameFolder(const Uuid& folderID, const std::string& name)
{
    if (!folders)
        return;
    for (auto& f : *folders)
        if (f.id == folderID)
            f.name = name;
}

void Space::removeFolder(const Uuid& folderID)
{
    // Erasing the last folder leaves an empty list, not a missing one.
    if (folders)
        std::erase_if(*folders, [&](const TabFolder& f) { return f.id == folderID; });
}

} // namespace vimek
