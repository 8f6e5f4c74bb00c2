/*
 * Checks isDefaultBrowser() against handler files written into a scoped profile: two desktop
 * entries that both claim http and https, and a mimeapps.list that names one of them. Each test
 * installs the files and points the XDG variables at them before it asks, because the answer is
 * read from those folders.
 */
#include "TempDir.h"

#include "model/DefaultBrowser.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace vimek;

namespace {

// Each case runs in its own process (ctest), so GIO reads these folders fresh.
void installHandlers(const test::ScopedProfile& profile, const char* httpsHandler)
{
    auto& root = profile.root();
    // This is a snprintf format: %s takes the entry name, and %%u is written out as the literal %u
    // field code.
    const char* entry = "[Desktop Entry]\nType=Application\nName=%s\nExec=/bin/true %%u\n"
                        "MimeType=x-scheme-handler/http;x-scheme-handler/https;\n";
    for (const char* name : {"org.vimek.Browser", "org.other.Browser"}) {
        char text[512];
        std::snprintf(text, sizeof text, entry, name);
        root.write(std::string("data/applications/") + name + ".desktop", text);
    }
    // A null handler writes no list, so both entries exist but neither is named as the default.
    if (httpsHandler)
        root.write("config/mimeapps.list",
            std::string("[Default Applications]\nx-scheme-handler/https=") + httpsHandler + "\n");
    setenv("XDG_DATA_DIRS", (root.path() / "data").c_str(), 1);
    setenv("XDG_CONFIG_DIRS", (root.path() / "config").c_str(), 1);
}

} // namespace

TEST(DefaultBrowser, our_entry_as_https_handler_is_default)
{
    test::ScopedProfile profile;
    installHandlers(profile, "org.vimek.Browser.desktop");
    EXPECT_TRUE(isDefaultBrowser());
}

TEST(DefaultBrowser, another_handler_is_not_us)
{
    test::ScopedProfile profile;
    installHandlers(profile, "org.other.Browser.desktop");
    EXPECT_FALSE(isDefaultBrowser());
}
