// Finding, adding, opening, selecting and closing the window's tabs.
#include "model/Browser.h"
#include "model/WindowEvents.h"

#include <algorithm>

namespace vimek {

// Takes ownership and only places the tab; selecting, loading and announcing it are left to the
// caller. The reference is taken before the move and stays good, because moving the unique_ptr
// does not move the Tab.
Tab& Browser::openTab(std::unique_ptr<Tab> tab, const Tab* after)
{
    Tab& placed = *tab;
    // A pinned tab, a missing neighbour, or a neighbour no longer in the list all fall through to
    // the end of the list.
    if (settings().stringValue("newTabPosition", "next") != "end" && after && !tab->record().pinned) {
        for (auto it = m_tabs.begin(); it != m_tabs.end(); ++it) {
            if ((*it)->id() == after->id()) {
                m_tabs.insert(it + 1, std::move(tab));
                return placed;
            }
        }
    }
    m_tabs.push_back(std::move(tab));
    return placed;
}

// Not filtered by space: a favorite is listed whichever space is active.
std::vector<Tab*> Browser::favoriteTabs() const
{
    std::vector<Tab*> result;
    for (auto& t : m_tabs)
        if (t->record().isFavorite())
            result.push_back(t.get());
    return result;
}

// Pinned tabs are included and favorites are not. The window's list order is kept, which
// nextAfterClosing and moveCurrentTab rely on.
std::vector<Tab*> Browser::spaceTabs() const
{
    std::vector<Tab*> result;
    for (auto& t : m_tabs)
        if (t->record().space == m_activeSpaceID && !t->record().isFavorite())
            result.push_back(t.get());
    return result;
}

std::vector<Tab*> Browser::pinnedTabs() const
{
    auto tabs = spaceTabs();
    std::erase_if(tabs, [](Tab* t) { return !t->record().pinned; });
    return tabs;
}

std::vector<Tab*> Browser::sidebarTabs() const
{
    const Space& space = activeSpace();
    auto tabs = spaceTabs();
    // A folder id the active space does not know is ignored, so such a tab stays listed as loose
    // instead of vanishing.
    std::erase_if(tabs, [&](Tab* t) {
        return t->record().pinned || (t->record().folder && space.folder(*t->record().folder));
    });
    return tabs;
}

// Unpinned tabs inside a known folder are in none of the three groups, so stepTab and
// selectTabAtIndex pass over them.
std::vector<Tab*> Browser::keyboardOrder() const
{
    auto order = favoriteTabs();
    auto pinned = pinnedTabs();
    auto loose = sidebarTabs();
    order.insert(order.end(), pinned.begin(), pinned.end());
    order.insert(order.end(), loose.begin(), loose.end());
    return order;
}

// A stored pair is not enough: the active tab must be one of the two and both ids must still
// resolve. Selecting a third tab thus hides the split without forgetting it.
bool Browser::isShowingSplit() const
{
    Tab* current = activeTab();
    if (!current || m_split.size() != 2)
        return false;
    if (current->id() != m_split[0] && current->id() != m_split[1])
        return false;
    return tab(m_split[0]) && tab(m_split[1]);
}

// Loads the tab in the background; the active tab stays active. The new tab goes beside it in the
// list even when spaceID names another space.
Tab& Browser::newTab(const std::optional<std::string>& url, const std::optional<Uuid>& spaceID)
{
    TabRecord r = freshRecord(url.value_or(""));
    r.space = spaceID.value_or(m_activeSpaceID);
    Tab& placed = openTab(makeTab(std::move(r)), activeTab());
    placed.load();
    changed();
    return placed;
}

void Browser::selectTab(Tab& target)
{
    if (target.record().space != m_activeSpaceID && !target.record().isFavorite())
        m_activeSpaceID = target.record().space;
    Tab* left = activeTab();
    bool leaving = left && left->id() != target.id();
    bool arriving = !left || leaving;
    Date now = time().now();
    // lastSeen prefers this time to lastActive. For a tab selected at 10:00 and left at 11:00, a
    // 30-minute sleep limit counts from 11:00; counted from the selection, it would already have
    // run out.
    if (leaving)
        m_leftAt[left->id()] = now;
    target.updateRecord([&](TabRecord& r) { r.lastActive = now; });
    setActiveSpaceTab(target.id());
    target.load();
    target.reloadIfCrashed();
    // Each selection cancels the pending trim and starts the delay again, so quick switching leads
    // to one sleepTabs pass after the last switch.
    scheduleTrim();
    if (leaving && settings().boolValue("tabHoverPreviews", true) && left->page() && left->page()->isInWindow()) {
        // The completion may come after the tab closed; find it again by id.
        std::weak_ptr<Browser> weak = weak_from_this();
        Uuid leftID = left->id();
        left->page()->snapshot(360, [weak, leftID](std::shared_ptr<PageImage> image) {
            if (auto self = weak.lock())
                if (Tab* t = self->tab(leftID))
                    t->setPreview(std::move(image));
        });
    }
    m_overlay.reset();
    m_page.reset();
    m_revealColumn = false;
    changed();
    focusActivePage();
    // Selecting the tab that is already active still loads it and stamps its time, but is no
    // arrival and sends no event.
    if (arriving && !isPrivate())
        WindowEvents::shared().tabActivated.emit(*this, target, leaving ? left : nullptr);
}

void Browser::tabGotPage(Tab& tab)
{
    // The lookup must give back this very object, so a tab the window does not find under its id
    // is not announced.
    if (!isPrivate() && this->tab(tab.id()) == &tab)
        WindowEvents::shared().tabGotPage.emit(*this, tab);
}

// Clearing a lone survivor keeps m_split at either no ids or two, which openSplit and
// isShowingSplit index into.
void Browser::removeFromSplit(const Uuid& id)
{
    std::erase(m_split, id);
    if (m_split.size() == 1)
        m_split.clear();
}

// Expects the closed tab to be out of m_tabs already, with index being the place it had: whatever
// followed it now sits at that index.
Tab* Browser::nextAfterClosing(const Tab& closed, size_t index) const
{
    if (settings().boolValue("closeGoesBack", true) && closed.opener) {
        Tab* opener = tab(*closed.opener);
        if (opener && opener->record().space == m_activeSpaceID)
            return opener;
    }
    auto space = spaceTabs();
    if (space.empty())
        return nullptr;
    auto indexOf = [&](Tab* t) {
        for (size_t i = 0; i < m_tabs.size(); ++i)
            if (m_tabs[i].get() == t)
                return i;
        return m_tabs.size();
    };
    Tab* before = nullptr;
    // From A, B, C, closing B (index 1) leaves C at 1, and C is chosen. Closing C (index 2) leaves
    // nothing at 2 or beyond, so B, the last one before it, is chosen.
    for (Tab* t : space) {
        if (t->record().pinned)
            continue;
        if (indexOf(t) >= index)
            return t;
        before = t;
    }
    // With only pinned tabs left in the space, the last of them is taken.
    return before ? before : space.back();
}

void Browser::closeTab(Tab* given)
{
    Tab* target = given ? given : activeTab();
    size_t index = m_tabs.size();
    if (target)
        for (size_t i = 0; i < m_tabs.size(); ++i)
            if (m_tabs[i]->id() == target->id()) {
                index = i;
                target = m_tabs[i].get();
                break;
            }
    // Reached with no active tab, or with a tab that is not in m_tabs.
    if (index == m_tabs.size()) {
        if (spaceTabs().empty() && !settings().boolValue("keepWindowOnLastTab", true))
            m_closeRequested.emit();
        return;
    }
    Tab* current = activeTab();
    bool wasCurrent = current && current->id() == target->id();

    // A pin with a home address is not removed: it loses its page, returns to that address and
    // stays in the list, with no entry in m_closed.
    if (target->record().pinned && target->record().homeURL) {
        removeFromSplit(target->id());
        // Another tab is shown before the page goes: the view gives the tab it shows a page
        // again at once, which would bring back the page it left.
        if (wasCurrent) {
            auto loose = sidebarTabs();
            if (!loose.empty())
                selectTab(*loose.front());
            else
                setActiveSpaceTab(std::nullopt);
            changed();
        }
        releaseTabView(*target);
        // What the page kept of where it was belongs to the page it left, and so does its
        // title: the pin is named as its home page was when last seen there, else by its
        // address until that page names itself.
        target->savedState.reset();
        std::string home = *target->record().homeURL;
        std::string title = m_services.visitTitle ? m_services.visitTitle(home).value_or("") : "";
        target->updateRecord([&](TabRecord& r) {
            r.url = home;
            r.title = title;
        });
        changed();
        return;
    }

    // Sent while the tab is still in the list and has its page, so listeners can use both.
    if (!isPrivate() && target->hasPage())
        WindowEvents::shared().tabClosing.emit(*this, *target);
    m_closed.push_back(target->record());
    removeFromSplit(target->id());
    releaseTabView(*target);
    // Keeps the Tab alive past the erase, since nextAfterClosing still reads its opener.
    std::unique_ptr<Tab> gone = std::move(m_tabs[index]);
    m_tabs.erase(m_tabs.begin() + index);
    if (wasCurrent) {
        if (Tab* next = nextAfterClosing(*gone, index))
            selectTab(*next);
        else
            setActiveSpaceTab(std::nullopt);
    }
    if (m_tabs.empty() && (isPrivate() || !settings().boolValue("keepWindowOnLastTab", true)))
        m_closeRequested.emit();
    changed();
}

void Browser::stepTab(int offset)
{
    auto order = keyboardOrder();
    if (order.empty())
        return;
    long count = static_cast<long>(order.size());
    long position = 0;
    if (Tab* current = activeTab())
        for (long i = 0; i < count; ++i)
            if (order[i]->id() == current->id()) {
                position = i;
                break;
            }
    // The remainder of a negative number is negative in C++, hence the added count: with 5 tabs,
    // one step back from 0 gives -1, then 4, the last tab.
    long target = ((position + offset) % count + count) % count;
    selectTab(*order[target]);
}

void Browser::moveCurrentTab(int direction)
{
    Tab* current = activeTab();
    if (!current || direction == 0)
        return;
    const TabRecord& r = current->record();
    std::vector<Tab*> group;
    if (r.isFavorite())
        group = favoriteTabs();
    else if (r.pinned)
        group = pinnedTabs();
    else if (r.folder && activeSpace().folder(*r.folder)) {
        // Folder tabs move only among the unpinned tabs of the same folder.
        group = spaceTabs();
        std::erase_if(group, [&](Tab* t) { return t->record().pinned || t->record().folder != r.folder; });
    } else
        group = sidebarTabs();
    auto at = std::find(group.begin(), group.end(), current);
    if (at == group.end())
        return;
    // One step whatever the size of direction, and no wrapping at the ends, unlike stepTab.
    long target = (at - group.begin()) + (direction > 0 ? 1 : -1);
    if (target < 0 || target >= static_cast<long>(group.size()))
        return;
    // The tabs between the two neighbours in the window's list belong to other groups, so
    // trading their places moves the tab one step in its own group and nowhere else.
    Tab* other = group[target];
    auto first = std::find_if(m_tabs.begin(), m_tabs.end(), [&](const auto& t) { return t.get() == current; });
    auto second = std::find_if(m_tabs.begin(), m_tabs.end(), [&](const auto& t) { return t.get() == other; });
    // With P pinned and A, B loose, moving A forward in A, P, B gives B, P, A: the pin keeps its
    // place.
    std::iter_swap(first, second);
    changed();
}

void Browser::selectTabAtIndex(int index)
{
    auto order = keyboardOrder();
    if (index >= 0 && static_cast<size_t>(index) < order.size())
        selectTab(*order[index]);
    else if (index == 8 && !order.empty())
        selectTab(*order.back());
}

void Browser::focusActivePage()
{
    std::weak_ptr<Browser> weak = weak_from_this();
    // The active tab is looked up when the timer runs, so focus goes to the tab active then, even
    // if the selection changed meanwhile.
    m_focusWork = time().after(0, [weak] {
        if (auto self = weak.lock())
            if (Tab* t = self->activeTab(); t && t->page())
                t->page()->focus();
    });
}

} // namespace vimek
