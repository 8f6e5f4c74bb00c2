#include "PrivateDisplay.h"

#include <gio/gio.h>

#include <csignal>
#include <sys/prctl.h>

namespace vimek::test {

GSubprocess* spawnReadingFirstLine(const std::vector<const char*>& argv, std::string& line, bool quiet)
{
    std::vector<const char*> args = argv;
    args.push_back(nullptr);
    GSubprocessLauncher* launcher = g_subprocess_launcher_new(
        quiet ? GSubprocessFlags(G_SUBPROCESS_FLAGS_STDOUT_PIPE | G_SUBPROCESS_FLAGS_STDERR_SILENCE)
              : G_SUBPROCESS_FLAGS_STDOUT_PIPE);
    // The child ends with the test process, killed on its time-out or not, and leaves no
    // server behind to hold a display number.
    g_subprocess_launcher_set_child_setup(
        launcher, +[](gpointer) { prctl(PR_SET_PDEATHSIG, SIGTERM); }, nullptr, nullptr);
    GError* error = nullptr;
    GSubprocess* p = g_subprocess_launcher_spawnv(launcher, args.data(), &error);
    g_object_unref(launcher);
    if (!p) {
        line = error ? error->message : "";
        g_clear_error(&error);
        return nullptr;
    }
    GDataInputStream* in = g_data_input_stream_new(g_subprocess_get_stdout_pipe(p));
    char* text = g_data_input_stream_read_line(in, nullptr, nullptr, nullptr);
    line = text ? text : "";
    g_free(text);
    g_object_unref(in);
    return p;
}

void stopChild(GSubprocess*& process)
{
    if (!process)
        return;
    g_subprocess_send_signal(process, SIGTERM);
    g_subprocess_wait(process, nullptr, nullptr);
    g_clear_object(&process);
}

PrivateDisplay::PrivateDisplay(int width, int height)
{
    // With -displayfd the server writes its number once it accepts connections. Without
    // -noreset it would reset each time its last client leaves, turning away a client that
    // connects meanwhile (a program started on it, a tool run against it).
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    std::string number;
    // Its output names each number already taken on the way to a free one.
    m_xvfb = spawnReadingFirstLine(
        {"Xvfb", "-displayfd", "1", "-screen", "0", screen.c_str(), "-nolisten", "tcp", "-noreset"}, number, true);
    if (m_xvfb && !number.empty())
        m_name = ":" + number;
    else
        m_error = m_xvfb ? "Xvfb ended without a display number" : "Xvfb could not start: " + number;
}

PrivateDisplay::~PrivateDisplay() { stopChild(m_xvfb); }

void PrivateDisplay::keepToTheEnd()
{
    if (m_xvfb)
        g_clear_object(&m_xvfb);
}

} // namespace vimek::test
