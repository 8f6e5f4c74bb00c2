#pragma once

#include "Fakes.h"
#include "TempDir.h"
#include "agent/server/AgentServer.h"
#include "platform/ManualTimeSource.h"
#include "platform/Settings.h"

#include <giomm/init.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace vimek::test {

// A free TCP port on 127.0.0.1 at the time of asking.
std::uint16_t freeLoopbackPort();

// Runs the default GLib main context until `done` holds, or gives up after `seconds` of
// wall time (a safety net for a broken test, not a timing assertion).
bool spinUntil(const std::function<bool()>& done, double seconds = 10);

// A server with fake ports, private settings and a manual clock.
class ServerFixture : public ::testing::Test {
protected:
    ServerFixture()
    {
        Gio::init();
        settings = std::make_unique<Settings>(dir / "settings.json", time);
        settings->set(AgentServer::portKey, freeLoopbackPort());
        server = std::make_unique<AgentServer>(*settings, time, secrets, executor, prompter, "1.2.3");
    }

    // The token, read or made through the fake keyring.
    std::string token()
    {
        std::string value;
        server->token().fetch([&](const std::string& t) { value = t; });
        return value;
    }
    std::string bearer() { return "Bearer " + token(); }
    std::string hostHeader() { return "127.0.0.1:" + std::to_string(server->port()); }
    bool logHas(const std::string& text) const
    {
        for (const auto& line : server->log().lines())
            if (line.ends_with("  " + text))
                return true;
        return false;
    }

    TempDir dir;
    ManualTimeSource time;
    MemorySecretStore secrets;
    FakeExecutor executor;
    FakePrompter prompter;
    std::unique_ptr<Settings> settings;
    std::unique_ptr<AgentServer> server;
};

} // namespace vimek::test
