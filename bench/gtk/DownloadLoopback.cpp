// A 500 MB download from a loopback server through the download manager, against curl
// fetching the same file from the same server in the same run (target at most 1.25 times
// curl's time), and against the engine downloading it with nothing of ours attached, which
// shows what the manager itself costs. Also prints the longest time the main loop was
// blocked while the download ran (target at most 4 ms). Needs a display: xvfb-run -a.

#include "downloads/Downloads.h"
#include "downloads/gtk/WebKitDownloads.h"
#include "platform/TimeSource.h"

#include <gtk/gtk.h>
#include <webkit/webkit.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <csignal>
#include <unistd.h>

using namespace vimek;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr std::uintmax_t fileBytes = 500ull * 1024 * 1024;

double seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

} // namespace

int main()
{
    gtk_init();
    fs::path root = fs::temp_directory_path() / ("vimek-bench-" + std::to_string(getpid()));
    fs::create_directories(root / "served");
    fs::create_directories(root / "Downloads");
    {
        std::ofstream out(root / "served" / "big.bin", std::ios::binary);
        std::string block(1 << 20, 'v');
        for (std::uintmax_t i = 0; i < fileBytes / block.size(); ++i)
            out.write(block.data(), static_cast<std::streamsize>(block.size()));
    }
    // The server runs in its own process, so that neither side's main loop serves it.
    int port = 20000 + getpid() % 20000;
    std::string serve = "cd '" + (root / "served").string() + "' && exec python3 -m http.server --bind 127.0.0.1 "
        + std::to_string(port) + " >/dev/null 2>&1 & echo $!";
    FILE* pipe = popen(serve.c_str(), "r");
    int serverPid = 0;
    if (fscanf(pipe, "%d", &serverPid) != 1)
        return 1;
    pclose(pipe);
    std::string url = "http://127.0.0.1:" + std::to_string(port) + "/big.bin";
    for (int i = 0; i < 100; ++i) {
        if (std::system(("curl -s -o /dev/null --head " + url).c_str()) == 0)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }

    auto curlStart = Clock::now();
    std::system(("curl -s -o '" + (root / "curl.bin").string() + "' " + url).c_str());
    double curlTime = seconds(curlStart, Clock::now());

    // The engine alone: a download of its network session answered at once, no manager.
    double bareTime = 0;
    {
        WebKitNetworkSession* bare = webkit_network_session_new_ephemeral();
        static fs::path bareFile;
        bareFile = root / "bare.bin";
        bool finished = false;
        auto bareStart = Clock::now();
        WebKitDownload* download = webkit_network_session_download_uri(bare, url.c_str());
        webkit_download_set_allow_overwrite(download, TRUE);
        g_signal_connect(download, "decide-destination", G_CALLBACK(+[](WebKitDownload* d, const char*, gpointer) -> gboolean {
            webkit_download_set_destination(d, bareFile.c_str());
            return TRUE;
        }), nullptr);
        g_signal_connect(download, "finished", G_CALLBACK(+[](WebKitDownload*, gpointer done) {
            *static_cast<bool*>(done) = true;
        }), &finished);
        while (!finished)
            g_main_context_iteration(nullptr, TRUE);
        bareTime = seconds(bareStart, Clock::now());
        g_object_unref(download);
        g_object_unref(bare);
        fs::remove(bareFile);
    }

    DownloadsHooks hooks;
    hooks.time = &mainLoopTime();
    hooks.downloadsFolder = [&] { return root / "Downloads"; };
    Downloads downloads(DownloadsFile(root / "downloads.json"), std::move(hooks));
    gtk::WebKitDownloads engine(downloads);
    WebKitNetworkSession* session = webkit_network_session_new_ephemeral();
    auto* view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "network-session", session, nullptr));
    g_object_ref_sink(view);

    // The longest gap between ticks of a 1 ms timer is how long the main loop was blocked.
    double longestGap = 0;
    auto lastTick = Clock::now();
    bool running = true;
    auto tick = g_timeout_add(1, +[](gpointer data) -> gboolean {
        auto* state = static_cast<std::tuple<double*, Clock::time_point*, bool*>*>(data);
        auto now = Clock::now();
        double gap = seconds(*std::get<1>(*state), now) - 0.001;
        if (*std::get<2>(*state) && gap > *std::get<0>(*state))
            *std::get<0>(*state) = gap;
        *std::get<1>(*state) = now;
        return G_SOURCE_CONTINUE;
    }, new std::tuple<double*, Clock::time_point*, bool*>(&longestGap, &lastTick, &running));

    auto start = Clock::now();
    engine.start(view, url, DownloadPrivacy::Ordinary);
    bool reported = false;
    while (downloads.items().front().state == DownloadState::Running) {
        g_main_context_iteration(nullptr, TRUE);
        auto p = downloads.progress(downloads.items().front().id);
        if (getenv("VIMEK_BENCH_TRACE") && p && p->completed && !reported) {
            reported = true;
            std::printf("first bytes after %.3f s\n", seconds(start, Clock::now()));
        }
    }
    double ourTime = seconds(start, Clock::now());
    running = false;
    g_source_remove(tick);

    const auto& item = downloads.items().front();
    bool whole = item.state == DownloadState::Done && item.dest && fs::file_size(*item.dest) == fileBytes;
    std::printf("nproc %u\n", std::thread::hardware_concurrency());
    std::printf("curl: %.3f s, engine alone: %.3f s, Vimek: %.3f s%s\n", curlTime, bareTime, ourTime,
        whole ? "" : " -- the file did not arrive whole");
    std::printf("Vimek / curl %.3f (target <= 1.25); Vimek / engine alone %.3f\n", ourTime / curlTime, ourTime / bareTime);
    std::printf("main loop blocked at most %.2f ms (target <= 4 ms)\n", longestGap * 1000);

    g_object_unref(view);
    g_object_unref(session);
    kill(serverPid, SIGTERM);
    fs::remove_all(root);
    return whole ? 0 : 1;
}
