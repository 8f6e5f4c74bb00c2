/*
 * Keeps timers in a queue sorted by due time and runs them only while advance() moves the clock,
 * inside that call. after() and every() both go through add(), which returns a Timer that holds
 * only weak links to its queue entry. Cancelling just marks the entry; advance() drops it once it
 * reaches the front.
 */
#include "platform/ManualTimeSource.h"

namespace vimek {

struct ManualTimeSource::Entry {
    std::function<void()> callback;
    double repeat = 0;
    bool cancelled = false;
    bool pending = true;
};

namespace {

class ManualTimer final : public Timer::Impl {
public:
    ManualTimer(std::function<void()> onCancel, std::function<bool()> isPending)
        : m_onCancel(std::move(onCancel))
        , m_isPending(std::move(isPending))
    {
    }
    void cancel() override
    {
        if (m_onCancel)
            m_onCancel();
        m_onCancel = nullptr;
    }
    bool pending() const override { return m_isPending && m_isPending(); }

private:
    std::function<void()> m_onCancel;
    std::function<bool()> m_isPending;
};

} // namespace

ManualTimeSource::ManualTimeSource(Date start)
    : m_now(start)
    , m_queue(std::make_shared<std::multimap<std::pair<double, std::uint64_t>, std::shared_ptr<Entry>>>())
{
}

ManualTimeSource::~ManualTimeSource() = default;

Timer ManualTimeSource::add(double seconds, std::function<void()> callback, double repeat)
{
    auto entry = std::make_shared<Entry>();
    entry->callback = std::move(callback);
    entry->repeat = repeat;
    // The sequence number breaks ties, so timers due at the same moment run in the order they were
    // queued.
    m_queue->emplace(std::pair{m_now.seconds + seconds, m_nextSequence++}, entry);
    std::weak_ptr<Entry> weak = entry;
    return Timer(std::make_unique<ManualTimer>(
        [weak] {
            if (auto e = weak.lock()) {
                e->cancelled = true;
                e->pending = false;
            }
        },
        [weak] {
            auto e = weak.lock();
            return e && e->pending;
        }));
}

Timer ManualTimeSource::after(double seconds, std::function<void()> callback)
{
    return add(seconds, std::move(callback), 0);
}

Timer ManualTimeSource::every(double seconds, std::function<void()> callback)
{
    return add(seconds, std::move(callback), seconds);
}

void ManualTimeSource::advance(double seconds)
{
    double target = m_now.seconds + seconds;
    // The front is looked up afresh on each turn, because a callback may add or cancel timers.
    // With every(10) set at time 0, advance(25) runs it at 10 and 20, leaves an entry for 30 and
    // ends with the clock at 25.
    for (;;) {
        auto it = m_queue->begin();
        while (it != m_queue->end() && it->second->cancelled)
            it = m_queue->erase(it);
        if (it == m_queue->end() || it->first.first > target)
            break;
        auto entry = it->second;
        double due = it->first.first;
        m_queue->erase(it);
        m_now = Date{due};
        // Queued again before the callback runs, so a callback that cancels its own timer also
        // stops the next round.
        if (entry->repeat > 0)
            m_queue->emplace(std::pair{due + entry->repeat, m_nextSequence++}, entry);
        else
            entry->pending = false;
        auto callback = entry->callback;
        callback();
    }
    m_now = Date{target};
}

size_t ManualTimeSource::pendingCount() const
{
    // Cancelled entries may still sit in the queue, so its size would count too many.
    size_t count = 0;
    for (const auto& [key, entry] : *m_queue)
        if (!entry->cancelled)
            ++count;
    return count;
}

} // namespace vimek
