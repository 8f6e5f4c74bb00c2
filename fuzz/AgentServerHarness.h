#pragma once

// One agent server for the whole run, with the fake ports the server's own tests use and
// tools allowed, as after the user's approval.

#include "FuzzSupport.h"

#include "../tests/agent/server/Fakes.h"
#include "agent/server/AgentServer.h"
#include "platform/ManualTimeSource.h"
#include "platform/Settings.h"

#include <giomm/init.h>

#include <memory>
#include <string>

namespace vimek::fuzz {

struct AgentServerHarness {
    AgentServerHarness()
    {
        Gio::init();
        settings = std::make_unique<Settings>(folder.path() / "settings.json", time);
        settings->set(AgentServer::autoApproveKey, true);
        server = std::make_unique<AgentServer>(*settings, time, secrets, executor, prompter, "1.0");
        server->token().fetch([this](const std::string& t) { token = t; });
    }

    static AgentServerHarness& shared()
    {
        static AgentServerHarness instance;
        return instance;
    }

    std::string host() const { return "127.0.0.1:" + std::to_string(server->port()); }

    // Hands the request to the endpoint; fails unless exactly one reply comes, and gives
    // its bytes on the wire.
    std::string answer(const LoopbackRequest& request)
    {
        executor.calls.clear();
        int replies = 0;
        std::string wire;
        server->endpoint().handle(request, [&](LoopbackResponse response) {
            ++replies;
            wire = response.serialize();
        });
        if (replies != 1)
            fail("the endpoint did not answer exactly once");
        return wire;
    }

    ScratchFolder folder;
    ManualTimeSource time;
    MemorySecretStore secrets;
    test::FakeExecutor executor;
    test::FakePrompter prompter;
    std::unique_ptr<Settings> settings;
    std::unique_ptr<AgentServer> server;
    std::string token;
};

} // namespace vimek::fuzz
