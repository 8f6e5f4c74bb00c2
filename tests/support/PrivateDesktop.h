#pragma once

#include "PrivateDisplay.h"

#include <map>
#include <string>
#include <vector>

typedef struct _GSubprocess GSubprocess;

namespace vimek::test {

// A private X display (its own Xvfb) and a private D-Bus session bus for the programs a
// test runs, so that tests running side by side never see each other's windows, keys or
// single-instance applications. Everything started here stops with the object.
class PrivateDesktop {
public:
    PrivateDesktop();
    ~PrivateDesktop();
    PrivateDesktop(const PrivateDesktop&) = delete;
    PrivateDesktop& operator=(const PrivateDesktop&) = delete;

    bool ok() const { return m_display.ok() && !m_bus.empty(); }
    const std::string& display() const { return m_display.name(); }
    const std::string& busAddress() const { return m_bus; }

    // A running program on this desktop; it gets SIGTERM when the handle goes away.
    class Process {
    public:
        explicit Process(GSubprocess* process);
        ~Process();
        Process(Process&&) noexcept;
        Process(const Process&) = delete;
        Process& operator=(const Process&) = delete;

        bool running() const;
        void terminate();
        // Waits (running the main loop) until the program ends; its exit status, or -1
        // when it did not end in time.
        int wait(double seconds = 20);
        int pid() const;

    private:
        GSubprocess* m_process;
    };

    // Starts `argv` with this desktop's display and bus and the test's own environment
    // (XDG folders included) plus `extra`.
    Process start(const std::vector<std::string>& argv, const std::map<std::string, std::string>& extra = {}) const;
    // Runs `argv` to its end and gives its exit status.
    int run(const std::vector<std::string>& argv, double seconds = 20) const;

private:
    PrivateDisplay m_display;
    GSubprocess* m_dbus = nullptr;
    std::string m_bus;
};

} // namespace vimek::test
