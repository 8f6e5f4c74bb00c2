/*
 * Runs programs on a display and a D-Bus session bus of their own, apart from the desktop the
 * tests were started from. The constructor brings up the bus, start launches a program with an
 * environment pointing at both, and the returned Process owns that program and ends it when
 * destroyed. Waiting iterates the default main context, so other main loop work goes on meanwhile.
 */
#include "PrivateDesktop.h"

#include "MainLoop.h"

#include <gio/gio.h>

#include <csignal>
#include <cstdlib>
#include <memory>

namespace vimek::test {

PrivateDesktop::PrivateDesktop()
{
    // With --nofork the daemon stays our direct child, so the destructor can stop it; its first
    // output line is the bus address.
    m_dbus = spawnReadingFirstLine({"dbus-daemon", "--session", "--nofork", "--print-address=1"}, m_bus);
    if (!m_dbus)
        m_bus.clear();
}

PrivateDesktop::~PrivateDesktop() { stopChild(m_dbus); }

PrivateDesktop::Process PrivateDesktop::start(
    const std::vector<std::string>& argv, const std::map<std::string, std::string>& extra) const
{
    GSubprocessLauncher* launcher = g_subprocess_launcher_new(G_SUBPROCESS_FLAGS_NONE);
    g_subprocess_launcher_setenv(launcher, "DISPLAY", m_display.name().c_str(), TRUE);
    g_subprocess_launcher_setenv(launcher, "DBUS_SESSION_BUS_ADDRESS", m_bus.c_str(), TRUE);
    g_subprocess_launcher_setenv(launcher, "GDK_BACKEND", "x11", TRUE);
    g_subprocess_launcher_unsetenv(launcher, "WAYLAND_DISPLAY");
    // Applied last, so the caller's values win over the settings above.
    for (auto& [name, value] : extra)
        g_subprocess_launcher_setenv(launcher, name.c_str(), value.c_str(), TRUE);
    std::vector<const char*> args;
    for (auto& a : argv)
        args.push_back(a.c_str());
    // The argument list ends with a null pointer; the others borrow from argv, which outlives the
    // spawn.
    args.push_back(nullptr);
    GError* error = nullptr;
    GSubprocess* p = g_subprocess_launcher_spawnv(launcher, args.data(), &error);
    // The error is dropped: a failed start gives a Process holding null, for which pid and wait
    // return -1.
    g_clear_error(&error);
    g_object_unref(launcher);
    return Process(p);
}

// The Process is a temporary, so a program that overruns `seconds` is ended before run returns -1.
int PrivateDesktop::run(const std::vector<std::string>& argv, double seconds) const { return start(argv).wait(seconds); }

PrivateDesktop::Process::Process(GSubprocess* process)
    : m_process(process)
{
}

PrivateDesktop::Process::Process(Process&& other) noexcept
    : m_process(other.m_process)
{
    // Leaves the source empty, so only one destructor ends the program.
    other.m_process = nullptr;
}

PrivateDesktop::Process::~Process()
{
    if (!m_process)
        return;
    // SIGTERM comes first, with up to 10 seconds to exit, and a forced kill only after that.
    if (running()) {
        terminate();
        wait(10);
    }
    if (running())
        g_subprocess_force_exit(m_process);
    g_clear_object(&m_process);
}

bool PrivateDesktop::Process::running() const
{
    // A process that has not been reaped yet reports no identifier only once it ended.
    return m_process && g_subprocess_get_identifier(m_process) != nullptr;
}

void PrivateDesktop::Process::terminate()
{
    if (m_process)
        g_subprocess_send_signal(m_process, SIGTERM);
}

int PrivateDesktop::Process::pid() const
{
    const char* id = m_process ? g_subprocess_get_identifier(m_process) : nullptr;
    return id ? std::atoi(id) : -1;
}

int PrivateDesktop::Process::wait(double seconds)
{
    if (!m_process)
        return -1;
    // The answer may come after a time-out; it then lands in a flag that outlives this call.
    auto done = std::make_shared<bool>(false);
    g_subprocess_wait_async(
        m_process, nullptr,
        +[](GObject*, GAsyncResult*, gpointer data) {
            std::unique_ptr<std::shared_ptr<bool>> flag(static_cast<std::shared_ptr<bool>*>(data));
            **flag = true;
        },
        new std::shared_ptr<bool>(done));
    if (!pumpMainLoopUntil([&] { return *done; }, seconds))
        return -1;
    // An exit with status 3 gives 3, and death by SIGTERM, signal 15, gives 143, as a shell
    // reports it.
    return g_subprocess_get_if_exited(m_process) ? g_subprocess_get_exit_status(m_process) : 128 + g_subprocess_get_term_sig(m_process);
}

} // namespace vimek::test
