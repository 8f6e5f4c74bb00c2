// Making, changing, switching and deleting spaces.
#include "model/Browser.h"

#include "model/DeleteSpacePrompt.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace vimek {

const std::vector<std::string>& Browser::spacePalette()
{
    static const std::vector<std::string> palette = {
        "#F1D6DC", "#D8E4F4", "#CFE8D4", "#EFE3C4", "#E3D8F1", "#E9E7E2", "#CFE7E8", "#F3DCCB"};
    return palette;
}

const std::vector<std::string>& Browser::spaceIconList()
{
    static const std::vector<std::string> icons = {"circle", "house", "briefcase", "doc.text", "bookmark", "star",
        "book", "bolt", "heart", "music.note", "leaf", "cup.and.saucer", "flask",
        "chevron.left.forwardslash.chevron.right", "globe", "moon", "camera", "gamecontroller"};
    return icons;
}

void Browser::addSpace(const std::optional<std::string>& name, const std::optional<std::string>& color,
    const std::optional<std::string>& icon)
{
    size_t count = m_spaces.size();
    Space space;
    if (color) {
        space.color = *color;
    } else {
        std::set<std::string> used;
        for (auto& s : m_spaces) {
            std::string upper = s.color;
            std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
            used.insert(upper);
        }
        const auto& palette = spacePalette();
        auto free = std::find_if(palette.begin(), palette.end(), [&](const std::string& c) { return !used.contains(c); });
        space.color = free != palette.end() ? *free : palette[count % palette.size()];
    }
    space.name = name ? *name : "Space " + std::to_string(count + 1);
    space.icon = icon ? *icon : spaceIconList()[(count + 2) % spaceIconList().size()];
    Uuid id = space.id;
    m_spaces.push_back(std::move(space));
    selectSpace(id);
    // The editor opens on a space made without a name, after the switch that closes the
    // editor of the space the user left; the last announcement shows both.
    if (!name)
        setEditingSpace(true);
}

void Browser::appendSpaces(std::vector<Space> spaces)
{
    for (auto& space : spaces)
        m_spaces.push_back(std::move(space));
    changed();
}

void Browser::updateSpace(const Uuid& id, const std::function<void(Space&)>& change)
{
    for (auto& s : m_spaces) {
        if (s.id == id) {
            change(s);
            changed();
            return;
        }
    }
}

void Browser::selectSpace(const Uuid& id)
{
    if (m_activeSpaceID == id)
        return;
    if (Tab* current = activeTab())
        m_leftAt[current->id()] = time().now();
    auto indexOf = [&](const Uuid& spaceID) {
        for (size_t i = 0; i < m_spaces.size(); ++i)
            if (m_spaces[i].id == spaceID)
                return i;
        return size_t{0};
    };
    m_spaceStepDirection = indexOf(id) < indexOf(m_activeSpaceID) ? -1 : 1;
    m_activeSpaceID = id;
    // The editor belongs to the space it was opened on; left open, it would take a name or
    // a colour meant for the space the user just left.
    m_editingSpace = false;
    if (Tab* current = activeTab())
        current->load();
    changed();
    focusActivePage();
}

void Browser::stepSpace(int offset)
{
    for (size_t i = 0; i < m_spaces.size(); ++i) {
        if (m_spaces[i].id != m_activeSpaceID)
            continue;
        long target = static_cast<long>(i) + offset;
        if (target >= 0 && target < static_cast<long>(m_spaces.size()))
            selectSpace(m_spaces[target].id);
        return;
    }
}

void Browser::deleteSpace(const Uuid& id)
{
    if (m_spaces.size() <= 1)
        return;
    auto it = std::find_if(m_spaces.begin(), m_spaces.end(), [&](const Space& s) { return s.id == id; });
    if (it == m_spaces.end())
        return;
    size_t index = it - m_spaces.begin();
    Space kept = *it;

    std::vector<TabRecord> deleted;
    for (auto& t : m_tabs) {
        if (tabGoesWithSpace(*t, id)) {
            releaseTabView(*t);
            deleted.push_back(t->record());
        }
    }
    std::erase_if(m_tabs, [&](const auto& t) { return tabGoesWithSpace(*t, id); });
    for (auto& r : deleted)
        removeFromSplit(r.id);
    m_spaces.erase(m_spaces.begin() + index);
    if (m_activeSpaceID == id)
        selectSpace(m_spaces.front().id);
    changed();

    size_t n = deleted.size();
    std::string text = "Deleted " + kept.name + " and its " + std::to_string(n) + " tab" + (n == 1 ? "" : "s");
    std::weak_ptr<Browser> weak = weak_from_this();
    showToastWithAction(text, "Undo", [weak, kept, index, deleted] {
        if (auto self = weak.lock())
            self->restoreDeletedSpace(kept, index, deleted);
    });
}

void Browser::confirmDeleteSpace(const Uuid& id)
{
    // The last space cannot be deleted; asking the user about it would promise otherwise.
    if (m_spaces.size() <= 1)
        return;
    auto it = std::find_if(m_spaces.begin(), m_spaces.end(), [&](const Space& s) { return s.id == id; });
    if (it == m_spaces.end())
        return;
    int count = 0;
    for (auto& t : m_tabs)
        if (tabGoesWithSpace(*t, id))
            ++count;
    PromptPresenter& presenter = m_services.prompts ? *m_services.prompts : PromptPresenter::shared();
    std::weak_ptr<Browser> weak = weak_from_this();
    // The deletion is by id: a space that went meanwhile, or tabs that moved while the
    // question was open, are taken as they are when the user answers.
    vimek::confirmDeleteSpace(presenter, m_window, it->name, count, [weak, id] {
        if (auto self = weak.lock())
            self->deleteSpace(id);
    });
}

void Browser::restoreDeletedSpace(const Space& space, size_t index, const std::vector<TabRecord>& tabs)
{
    m_spaces.insert(m_spaces.begin() + std::min(index, m_spaces.size()), space);
    for (auto& r : tabs)
        m_tabs.push_back(makeTab(r));
    if (m_activeSpaceID == space.id)
        changed();
    else
        selectSpace(space.id);
}

} // namespace vimek
