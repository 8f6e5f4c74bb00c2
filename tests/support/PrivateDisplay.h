#pragma once

#include <string>
#include <vector>

typedef struct _GSubprocess GSubprocess;

namespace vimek::test {

// An X display of its own (an Xvfb), up and answering once constructed; it stops with the
// object, and with the test process should that be killed first. Xvfb picks a number no
// other server holds, so two tests never share one.
class PrivateDisplay {
public:
    explicit PrivateDisplay(int width = 1400, int height = 900);
    ~PrivateDisplay();
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;

    bool ok() const { return !m_name.empty(); }
    // ":N", for DISPLAY; empty when the server did not start.
    const std::string& name() const { return m_name; }
    // Why the server is not there, for a failing test's message.
    const std::string& error() const { return m_error; }
    // Leaves the server running until the process itself ends: a toolkit that still holds
    // a connection at exit would take a server stopped before as a broken display.
    void keepToTheEnd();

private:
    GSubprocess* m_xvfb = nullptr;
    std::string m_name;
    std::string m_error;
};

// Starts `argv` with its output on a pipe and reads its first line (a display number, a bus
// address); the child ends with the test process. `quiet` drops what it writes to its error
// output. Null when it could not be started (`line` then says why).
GSubprocess* spawnReadingFirstLine(const std::vector<const char*>& argv, std::string& line, bool quiet = false);
// SIGTERM, then waits for it to end.
void stopChild(GSubprocess*& process);

} // namespace vimek::test
