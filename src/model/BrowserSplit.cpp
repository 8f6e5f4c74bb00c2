// Two tabs side by side, and the peeked page that can become a tab. Neither is saved.
#include "model/Browser.h"

#include <cmath>

namespace vimek {

void Browser::openSplit(Tab& target, Side side)
{
    Tab* current = activeTab();
    if (!current) {
        selectTab(target);
        return;
    }
    if (current->id() == target.id())
        return;
    // Already showing a split: the new tab takes the pane on its side, the other stays.
    Tab* kept = current;
    if (isShowingSplit())
        kept = tab(side == Side::Left ? m_split[1] : m_split[0]);
    if (!kept || kept->id() == target.id())
        return;
    target.load();
    m_split = side == Side::Left ? std::vector<Uuid> { target.id(), kept->id() }
                                 : std::vector<Uuid> { kept->id(), target.id() };
    // A new split starts even; one that keeps showing keeps the share last used.
    if (!isShowingSplit())
        m_splitRatio = 0.5;
    showToast("Split View. Drag the divider to resize, Ctrl+Alt+N to end it.");
    changed();
}

void Browser::endSplit(const std::optional<Uuid>& keep)
{
    m_split.clear();
    if (keep) {
        Tab* kept = tab(*keep);
        if (kept && !isCurrentTab(*kept)) {
            selectTab(*kept);
            return;
        }
    }
    changed();
}

void Browser::setSplitRatio(double ratio)
{
    // The divider and the AI actions hand in what they computed; a share that is not a
    // number, or that would leave a pane too narrow to use, is never stored.
    double clamped = std::isnan(ratio) ? 0.5 : std::clamp(ratio, splitRatioMin, splitRatioMax);
    if (clamped == m_splitRatio)
        return;
    m_splitRatio = clamped;
    m_changedSignal.emit();
}

void Browser::setPeekTab(std::unique_ptr<Tab> tab)
{
    m_peekTab = std::move(tab);
    m_changedSignal.emit();
}

void Browser::closePeek()
{
    if (!m_peekTab)
        return;
    // The page goes before the overlay, so no view is left showing a page that is gone.
    releaseTabView(*m_peekTab);
    setPeekTab(nullptr);
}

void Browser::keepPeekTab()
{
    if (!m_peekTab)
        return;
    std::unique_ptr<Tab> peeked = std::move(m_peekTab);
    Uuid active = m_activeSpaceID;
    peeked->updateRecord([&](TabRecord& r) { r.space = active; });
    Tab& kept = *peeked;
    m_tabs.push_back(std::move(peeked));
    selectTab(kept);
}

} // namespace vimek
