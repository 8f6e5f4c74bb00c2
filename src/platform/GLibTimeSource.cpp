/*
 * Implements the clock and the timers on GLib. Timers are timeout sources on the default main
 * context, so their callbacks run only while that loop runs, and a GLibTimer removes its source
 * when it is cancelled or destroyed.
 */
#include "platform/TimeSource.h"

#include <glib.h>

#include <cmath>
#include <memory>

namespace vimek {

Date systemNow()
{
    return Date::fromUnix(static_cast<double>(g_get_real_time()) / 1e6);
}

namespace {

class GLibTimer final : public Timer::Impl {
public:
    GLibTimer(double seconds, std::function<void()> callback, bool repeat)
        : m_callback(std::move(callback))
        , m_repeat(repeat)
    {
        // Whole milliseconds: 0.25 s becomes 250, 0.0004 s becomes 0, and a negative delay counts
        // as 0.
        auto ms = static_cast<guint>(std::max(0.0, std::round(seconds * 1000.0)));
        m_source = g_timeout_add_full(G_PRIORITY_DEFAULT, ms, &GLibTimer::fire, this, nullptr);
    }
    ~GLibTimer() override { cancel(); }

    void cancel() override
    {
        if (m_source)
            g_source_remove(m_source);
        m_source = 0;
    }
    bool pending() const override { return m_source != 0; }

private:
    static gboolean fire(gpointer data)
    {
        auto* self = static_cast<GLibTimer*>(data);
        // Kept in a local because self may be gone once the callback returns.
        bool repeat = self->m_repeat;
        // Cleared before the callback runs: the return value removes a one-shot source, so a
        // cancel() from inside the callback must not find its id and remove it too.
        if (!repeat)
            self->m_source = 0;
        // Copy: the callback may destroy the handle that owns this timer.
        auto callback = self->m_callback;
        callback();
        return repeat ? G_SOURCE_CONTINUE : G_SOURCE_REMOVE;
    }

    std::function<void()> m_callback;
    bool m_repeat;
    guint m_source = 0;
};

class GLibTimeSource final : public TimeSource {
public:
    Date now() const override { return systemNow(); }
    Timer after(double seconds, std::function<void()> callback) override
    {
        return Timer(std::make_unique<GLibTimer>(seconds, std::move(callback), false));
    }
    Timer every(double seconds, std::function<void()> callback) override
    {
        return Timer(std::make_unique<GLibTimer>(seconds, std::move(callback), true));
    }
};

} // namespace

TimeSource& mainLoopTime()
{
    static GLibTimeSource instance;
    return instance;
}

} // namespace vimek
