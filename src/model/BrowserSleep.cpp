// Putting idle tabs to sleep: the housekeeping tick, the memory saver, memory pressure and
// the user's command.
#include "model/Browser.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vimek {

namespace {

// Answers [scroll offset, whether the page holds unsaved typing or a focused editable].
constexpr const char* stateScript
    = "[window.scrollY, [...document.querySelectorAll('input,textarea')].some(e => "
      "!['hidden','checkbox','radio','submit','button','range','color'].includes(e.type) && e.value !== "
      "e.defaultValue) || !!(document.activeElement && document.activeElement.isContentEditable)]";

// Settings may hold absurd numbers; a limit that does not fit is simply never reached.
double limitSeconds(std::int64_t count, double unit)
{
    double seconds = static_cast<double>(count) * unit;
    return std::isfinite(seconds) ? seconds : std::numeric_limits<double>::infinity();
}

} // namespace

Date Browser::lastSeen(const Tab& tab) const
{
    auto it = m_leftAt.find(tab.id());
    return it != m_leftAt.end() ? it->second : tab.record().lastActive;
}

bool Browser::isSleepEligible(const Tab& tab) const
{
    return tab.hasPage() && !isCurrentTab(tab) && std::find(m_split.begin(), m_split.end(), tab.id()) == m_split.end()
        && !tab.playing() && !tab.capturing() && !tab.agentOwned() && !tab.holdsAnswer() && !tab.loading() && !tab.record().pinned
        && !tab.record().isFavorite();
}

void Browser::sleepTab(Tab& tab)
{
    Page* page = tab.page();
    if (!page)
        return;
    std::weak_ptr<Browser> weak = weak_from_this();
    Uuid id = tab.id();
    page->evaluateScript(stateScript, ScriptWorld::page(), [weak, id, page](std::optional<nlohmann::json> answer) {
        auto self = weak.lock();
        if (!self)
            return;
        if (Tab* t = self->tab(id))
            t->finishSleep(answer, page);
    });
}

int Browser::sleepTabs(int keep)
{
    std::vector<Tab*> eligible;
    for (auto& t : m_tabs)
        if (isSleepEligible(*t))
            eligible.push_back(t.get());
    std::stable_sort(eligible.begin(), eligible.end(), [&](Tab* a, Tab* b) { return lastSeen(*a) > lastSeen(*b); });
    if (keep < 0)
        keep = 0;
    if (eligible.size() <= static_cast<size_t>(keep))
        return 0;
    for (size_t i = keep; i < eligible.size(); ++i)
        sleepTab(*eligible[i]);
    return static_cast<int>(eligible.size()) - keep;
}

void Browser::scheduleTrim()
{
    m_trimWork.cancel();
    if (!settings().boolValue("memorySaver", true))
        return;
    std::weak_ptr<Browser> weak = weak_from_this();
    m_trimWork = time().after(memorySaverDelay, [weak] {
        if (auto self = weak.lock())
            self->sleepTabs(memorySaverKeep);
    });
}

void Browser::housekeepingTick()
{
    Date now = time().now();
    // "Never" for sleeping leaves archiving to its own setting: forgotten tabs still go to
    // the archive when it asks for that.
    auto minutes = settings().intValue("sleepMinutes", 30);
    if (minutes < 1) {
        archivePass(now);
        return;
    }
    double sleepLimit = limitSeconds(minutes, 60);
    auto inSplit = [&](const Tab& t) { return std::find(m_split.begin(), m_split.end(), t.id()) != m_split.end(); };

    std::vector<Uuid> ids;
    for (auto& t : m_tabs)
        ids.push_back(t->id());
    for (auto& id : ids) {
        Tab* t = tab(id);
        if (!t || !t->hasPage() || isCurrentTab(*t) || inSplit(*t) || t->agentOwned() || t->holdsAnswer())
            continue;
        // A tab that plays sound or holds a camera or microphone is in use even when the user
        // has not looked at it: sleeping it would end a call or stop the music.
        if (t->playing() || t->capturing())
            continue;
        if (now.since(lastSeen(*t)) > sleepLimit)
            sleepTab(*t);
    }
    archivePass(now);
}

void Browser::archivePass(Date now)
{
    auto hours = settings().intValue("closeTabsAfterHours", 0);
    if (hours < 1)
        return;
    double limit = limitSeconds(hours, 3600);
    std::vector<Uuid> ids;
    for (auto& t : m_tabs)
        ids.push_back(t->id());
    for (auto& id : ids) {
        Tab* t = tab(id);
        if (!t || t->record().pinned || t->agentOwned() || isCurrentTab(*t)
            || std::find(m_split.begin(), m_split.end(), id) != m_split.end())
            continue;
        // Archiving closes the page: a call or music in a background tab would end, just
        // as sleeping would end it.
        if (t->playing() || t->capturing())
            continue;
        if (now.since(lastSeen(*t)) > limit)
            archiveTab(*t);
    }
}

void Browser::sleepBackgroundTabs()
{
    int count = 0;
    for (auto& t : m_tabs) {
        if (!t->hasPage() || isCurrentTab(*t) || std::find(m_split.begin(), m_split.end(), t->id()) != m_split.end())
            continue;
        // Same exemptions as the tick: in use by sound, capture or an agent.
        if (t->playing() || t->capturing() || t->agentOwned() || t->holdsAnswer())
            continue;
        sleepTab(*t);
        ++count;
    }
    if (count > 0)
        showToast("Put " + std::to_string(count) + " tab" + (count == 1 ? "" : "s") + " to sleep");
    else
        showToast("No background tabs are awake");
}

void Browser::relieveMemoryPressure(bool critical)
{
    auto& windows = all();
    if (windows.empty() || windows.front()->settings().intValue("sleepMinutes", 30) < 1)
        return;
    int keep = critical ? 0 : memorySaverKeep;
    int total = 0;
    for (auto& b : std::vector<std::shared_ptr<Browser>>(windows))
        total += b->sleepTabs(keep);
    if (critical && total > 0) {
        Browser* front = primary() ? primary() : windows.front().get();
        front->showToast("Memory is low: " + std::to_string(total) + " background tab" + (total == 1 ? "" : "s")
            + " went to sleep");
    }
}

std::optional<Date>& Browser::lastLowMemoryWarning()
{
    static std::optional<Date> last;
    return last;
}

void Browser::noteLowMemory()
{
    auto& windows = all();
    if (windows.empty())
        return;
    lastLowMemoryWarning() = windows.front()->time().now();
    for (auto& b : windows) {
        if (!b->m_sparePage && !b->m_spareWork.pending())
            continue;
        // The window keeps its claim on a spare: one comes back once memory has recovered.
        b->m_sparePage.reset();
        b->scheduleSparePage(memoryShortPeriod);
    }
}

double Browser::shortOfMemoryFor() const
{
    const auto& last = lastLowMemoryWarning();
    if (!last)
        return 0;
    return std::max(0.0, memoryShortPeriod - m_services.time->now().since(*last));
}

} // namespace vimek
