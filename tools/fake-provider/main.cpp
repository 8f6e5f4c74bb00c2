// Serves the fake provider until interrupted. It answers both request formats, streams
// when asked to, and lists two models, which is enough to try the AI features without a
// real provider. Usage: vimek-fake-provider [--port N] [--status CODE]
//   --status CODE  answer every model call with that HTTP status and a JSON error body,
//                  to see how the browser words provider failures.

#include "FakeProvider.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

volatile std::sig_atomic_t g_stop = 0;

void onSignal(int)
{
    g_stop = 1;
}

} // namespace

int main(int argc, char** argv)
{
    int port = 0;
    int status = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--port") == 0 && i + 1 < argc) {
            port = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--status") == 0 && i + 1 < argc) {
            status = std::atoi(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: %s [--port N] [--status CODE]\n", argv[0]);
            return 2;
        }
    }
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    try {
        vimek::test::FakeProvider provider(port);
        if (status > 0) {
            provider.setResponder([status](const vimek::test::RecordedRequest&) {
                return vimek::test::FakeReply::json(status,
                    {{"error", {{"message", "The fake provider was told to answer " + std::to_string(status) + "."}}}});
            });
        }
        std::printf("Fake AI provider at %s (auth: none; any model name works)\n", provider.baseURL().c_str());
        std::fflush(stdout);
        while (!g_stop)
            ::usleep(200 * 1000);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
