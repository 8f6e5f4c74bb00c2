// Compiles the shipped content-blocking list into the web engine's store, so that the
// browser copies the compiled list into a fresh profile instead of compiling it there, a
// matter of many seconds before the first window.
//
//     vimek-adblock-store RULES.json STORE_FOLDER
//
// The list is compiled the way the browser does on a profile with the default settings,
// under the same identifier, with the same WebKitGTK. STORE_FOLDER is replaced as a whole
// once the list is compiled, so a failed run never leaves half a store behind.
#include "app/AppResources.h"
#include "app/ContentBlocker.h"
#include "app/DefaultSettings.h"
#include "app/gtk/WebKitContentRuleListStore.h"
#include "platform/Files.h"
#include "platform/Settings.h"
#include "platform/TimeSource.h"

#include <glib.h>

#include <filesystem>
#include <iostream>

namespace fs = std::filesystem;

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: " << argv[0] << " RULES.json STORE_FOLDER\n";
        return 2;
    }
    auto rules = vimek::files::read(argv[1]);
    if (!rules) {
        std::cerr << argv[0] << ": " << rules.error().message << "\n";
        return 1;
    }
    const fs::path output = argv[2];
    const fs::path building = fs::path(output).concat(".building");
    std::error_code ec;
    fs::remove_all(building, ec);

    gchar* made = g_dir_make_tmp("vimek-adblock-store.XXXXXX", nullptr);
    if (!made) {
        std::cerr << argv[0] << ": cannot make a temporary folder\n";
        return 1;
    }
    const fs::path scratch = made;
    g_free(made);
    bool compiled = false;
    {
        // Settings that were never changed: only the registered defaults, as on a fresh
        // profile. Nothing is written, so the file never comes to exist.
        vimek::Settings settings(scratch / "settings.json", vimek::mainLoopTime());
        vimek::registerDefaultSettings(settings);
        vimek::WebKitContentRuleListStore store(building);
        vimek::ContentBlocker blocker(store, settings, [&] { return std::optional<std::string>(*rules); });
        GMainLoop* loop = g_main_loop_new(nullptr, false);
        blocker.reload([loop] { g_main_loop_quit(loop); });
        g_main_loop_run(loop);
        g_main_loop_unref(loop);
        compiled = blocker.current() != nullptr;
        if (!compiled)
            std::cerr << argv[0] << ": the list does not compile: "
                      << (blocker.lastError() ? blocker.lastError()->message : "unknown error") << "\n";
    }
    fs::remove_all(scratch, ec);
    if (!compiled) {
        fs::remove_all(building, ec);
        return 1;
    }
    // The browser names the list from this digest instead of hashing the list at every start.
    if (auto written = vimek::files::writeAtomically(building / vimek::shippedDigestName,
            vimek::formatDigest(vimek::digestShippedRules(*rules)));
        !written) {
        std::cerr << argv[0] << ": cannot write the digest: " << written.error().message << "\n";
        fs::remove_all(building, ec);
        return 1;
    }
    fs::remove_all(output, ec);
    fs::rename(building, output, ec);
    if (ec) {
        std::cerr << argv[0] << ": cannot put the store in place at " << output << ": " << ec.message() << "\n";
        return 1;
    }
    return 0;
}
