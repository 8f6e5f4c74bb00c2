#pragma once

#include "platform/Date.h"

#include <functional>
#include <memory>

namespace vimek {

// A pending one-shot timer. Destroying the handle (or calling cancel()) cancels it, so a
// timer never outlives the object that asked for it.
class Timer {
public:
    class Impl {
    public:
        virtual ~Impl() = default;
        virtual void cancel() = 0;
        virtual bool pending() const = 0;
    };

    Timer() = default;
    explicit Timer(std::unique_ptr<Impl> impl)
        : m_impl(std::move(impl))
    {
    }
    Timer(Timer&&) noexcept = default;
    Timer& operator=(Timer&& other) noexcept
    {
        cancel();
        m_impl = std::move(other.m_impl);
        return *this;
    }
    ~Timer() { cancel(); }

    void cancel()
    {
        if (m_impl)
            m_impl->cancel();
        m_impl.reset();
    }
    bool pending() const { return m_impl && m_impl->pending(); }

private:
    std::unique_ptr<Impl> m_impl;
};

// The clock and the timers that models use. The program runs them on the GLib main loop;
// tests use ManualTimeSource and step time instead of sleeping.
class TimeSource {
public:
    virtual ~TimeSource() = default;

    virtual Date now() const = 0;
    // Runs `callback` once, `seconds` from now, on the main loop.
    [[nodiscard]] virtual Timer after(double seconds, std::function<void()> callback) = 0;
    // Runs `callback` every `seconds` until the handle goes away.
    [[nodiscard]] virtual Timer every(double seconds, std::function<void()> callback) = 0;
};

// The process-wide time source of the running program (GLib main loop and system clock).
TimeSource& mainLoopTime();

} // namespace vimek
