/*
 * Finds a port by letting the kernel choose one, and waits for a condition while the GLib main
 * loop keeps turning.
 */
#include "ServerFixture.h"

#include <glib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <arpa/inet.h>

namespace vimek::test {

std::uint16_t freeLoopbackPort()
{
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 asks the kernel for a free port, which getsockname then reports.
    address.sin_port = 0;
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

bool spinUntil(const std::function<bool()>& done, double seconds)
{
    gint64 deadline = g_get_monotonic_time() + static_cast<gint64>(seconds * 1e6);
    while (!done()) {
        if (g_get_monotonic_time() > deadline)
            return false;
        // FALSE keeps this from blocking, so the condition and the deadline are checked again even
        // when no event comes.
        g_main_context_iteration(nullptr, FALSE);
        g_usleep(200);
    }
    return true;
}

} // namespace vimek::test
