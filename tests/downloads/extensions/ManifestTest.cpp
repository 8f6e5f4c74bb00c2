/*
 * Feeds small JSON texts to the manifest parser and plain lists to the permission prompt, and
 * compares the results literally, order and punctuation included. parseManifest works on a text,
 * while readManifest takes a folder and can also follow a name into its _locales files. Both give
 * a result that tests false on refusal, with a message in error(). So the tests assert success
 * before they read a manifest, and failure before they read a message.
 */
#include "TempDir.h"
#include "downloads/extensions/ExtensionManifest.h"
#include "downloads/extensions/ExtensionPrompt.h"

#include <gtest/gtest.h>

namespace vimek::test {
namespace {

TEST(ExtensionManifest, ReadsVersionThreeAndTwoAlike)
{
    // A raw string with no delimiter ends at the first closing parenthesis followed by a quote, so
    // no value in this JSON may end in a parenthesis.
    auto v3 = parseManifest(R"({
        "manifest_version": 3, "name": "Marker", "version": "2.1",
        "icons": {"16": "i16.png", "48": "i48.png", "128": "i128.png"},
        "permissions": ["storage", "tabs"], "host_permissions": ["https://*.example.com/*"],
        "content_scripts": [{"matches": ["http://127.0.0.1/*"], "js": ["c.js"], "css": ["c.css"],
                             "all_frames": true, "run_at": "document_start"},
                            {"matches": ["http://x.test/*"]}],
        "action": {"default_popup": "popup.html"}, "options_ui": {"page": "options.html"},
        "background": {"service_worker": "bg.js"},
        "web_accessible_resources": [{"resources": ["img/*"], "matches": ["<all_urls>"]}]
    })");
    ASSERT_TRUE(v3) << v3.error().message;
    EXPECT_EQ(v3->name, "Marker");
    EXPECT_EQ(v3->version, "2.1");
    // The icons are 16, 48 and 128. 24 is not among them and gets the next larger one, 48; 512 is
    // above them all and gets the largest, 128.
    EXPECT_EQ(v3->iconFor(24), "i48.png");
    EXPECT_EQ(v3->iconFor(512), "i128.png");
    ASSERT_EQ(v3->contentScripts.size(), 1u) << "a script with nothing to inject is dropped";
    EXPECT_TRUE(v3->contentScripts[0].allFrames);
    EXPECT_EQ(v3->contentScripts[0].runAt, RunAt::DocumentStart);
    EXPECT_EQ(v3->popup, "popup.html");
    EXPECT_EQ(v3->optionsPage, "options.html");
    EXPECT_EQ(v3->backgroundScripts, std::vector<std::string>{"bg.js"});
    EXPECT_EQ(v3->requestedPatterns(), (std::vector<std::string>{"http://127.0.0.1/*", "https://*.example.com/*"}));
    EXPECT_EQ(v3->requestedPermissions(), (std::vector<std::string>{"storage", "tabs"}));
    ASSERT_EQ(v3->webAccessible.size(), 1u);

    auto v2 = parseManifest(R"({
        "manifest_version": 2, "name": "Old", "version": "1",
        "permissions": ["storage", "<all_urls>", "http://a.test/*"],
        "browser_action": {"default_popup": "p.html"}, "options_page": "o.html",
        "background": {"scripts": ["a.js", "b.js"]}, "web_accessible_resources": ["x.png"]
    })");
    ASSERT_TRUE(v2) << v2.error().message;
    // Version 2 mixes site patterns into "permissions". Of the three entries only "storage" stays
    // a permission; the other two move to hostPermissions in the order written.
    EXPECT_EQ(v2->permissions, std::vector<std::string>{"storage"});
    EXPECT_EQ(v2->hostPermissions, (std::vector<std::string>{"<all_urls>", "http://a.test/*"}));
    EXPECT_EQ(v2->popup, "p.html");
    EXPECT_EQ(v2->optionsPage, "o.html");
    EXPECT_EQ(v2->backgroundScripts, (std::vector<std::string>{"a.js", "b.js"}));
    ASSERT_EQ(v2->webAccessible.size(), 1u);
    // A version 2 entry is a bare path with no sites of its own, so it becomes one entry whose
    // match list is empty.
    EXPECT_TRUE(v2->webAccessible[0].matches.empty());
}

TEST(ExtensionManifest, RefusesWhatIsNoExtension)
{
    // The four fail at different depths: no JSON at all, JSON whose top value is no object, an
    // object without a name, and a named one with the unsupported version 4.
    for (const char* text : {"not json", "[]", R"({"manifest_version": 3})", R"({"manifest_version": 4, "name": "x"})"})
        EXPECT_FALSE(parseManifest(text)) << text;
    TempDir dir;
    // The new folder holds no manifest.json, and that too must come back as a failed result.
    EXPECT_FALSE(readManifest(dir.path()));
}

TEST(ExtensionManifest, TakesTheNameFromTheDefaultLocale)
{
    TempDir dir;
    std::filesystem::create_directories(dir / "_locales/de");
    dir.write("manifest.json", R"({"manifest_version": 3, "name": "__MSG_appName__", "version": "1", "default_locale": "de"})");
    // The manifest asks for appName while the file spells the key APPNAME, so the lookup has to
    // ignore case.
    dir.write("_locales/de/messages.json", R"({"APPNAME": {"message": "Markierer"}})");
    auto manifest = readManifest(dir.path());
    ASSERT_TRUE(manifest);
    EXPECT_EQ(manifest->name, "Markierer");

    // This overwrites the first manifest in the same folder. The locale climbs out of _locales and
    // no message can be found, yet the extension is still accepted and keeps the placeholder as
    // its name.
    dir.write("manifest.json", R"({"manifest_version": 3, "name": "__MSG_missing__", "version": "1", "default_locale": "../x"})");
    manifest = readManifest(dir.path());
    ASSERT_TRUE(manifest);
    EXPECT_EQ(manifest->name, "__MSG_missing__");
}

TEST(ExtensionPrompt, SaysWhatTheExtensionWillBeAbleToDo)
{
    const std::string intro = "It will be able to:\n";
    const std::string warning = "\n\nOnly add extensions you trust: it can see everything you do on the web.";
    struct Case {
        const char* what;
        std::vector<std::string> permissions;
        std::vector<std::string> patterns;
        std::string message;
    } cases[] = {
        {"nothing asked", {}, {}, "It asks for no special access."},
        {"two and two", {"tabs", "storage"}, {"https://b.test/*", "https://a.test/*"},
            intro + "\u2022 Read and change pages on https://a.test/*, https://b.test/*\n\u2022 Use storage, tabs"},
        {"seven patterns", {},
            {"http://g.test/*", "http://a.test/*", "http://b.test/*", "http://c.test/*", "http://d.test/*", "http://e.test/*",
                "http://f.test/*"},
            intro
                + "\u2022 Read and change pages on http://a.test/*, http://b.test/*, http://c.test/*, http://d.test/*, "
                  "http://e.test/*, http://f.test/* and 1 more"},
        {"all urls", {"storage"}, {"<all_urls>", "http://a.test/*"},
            intro + "\u2022 Read and change pages on every website\n\u2022 Use storage" + warning},
        {"every https site", {}, {"https://*/*"}, intro + "\u2022 Read and change pages on every website" + warning},
        {"any scheme, any host", {}, {"*://*/*"}, intro + "\u2022 Read and change pages on every website" + warning},
        {"subdomains are not every site", {}, {"*://*.a.test/*"}, intro + "\u2022 Read and change pages on *://*.a.test/*"},
    };
    for (const auto& c : cases) {
        auto prompt = extensionPermissionPrompt("Marker", c.permissions, c.patterns);
        EXPECT_EQ(prompt.message, c.message) << c.what;
        EXPECT_EQ(prompt.title, "Add \u201CMarker\u201D?");
        EXPECT_EQ(prompt.buttons, (std::vector<std::string>{"Add Extension", "Cancel"}));
        // This is the zero-based place of "Cancel" in the buttons above, so reordering the buttons
        // has to change this number as well.
        EXPECT_EQ(prompt.cancel, 1);
    }
    EXPECT_EQ(extensionPermissionPrompt("", {}, {}).title, "Add \u201Cthis extension\u201D?");
}


TEST(ExtensionManifest, AWrongTypeRefusesTheExtensionNamingTheKey)
{
    // Each pair is one faulty member and the key path the message must name. List positions are
    // left out: a number inside "js" is reported as content_scripts.js. Keys of an object are
    // kept, as in icons.16.
    const std::pair<std::string, std::string> cases[] = {
        {R"("content_scripts": [{"matches": ["<all_urls>"], "js": ["a.js"], "all_frames": "yes"}])",
            "content_scripts.all_frames"},
        {R"("content_scripts": [{"matches": "<all_urls>", "js": [1]}])", "content_scripts.js"},
        {R"("content_scripts": {"matches": []})", "content_scripts"},
        {R"("permissions": {"tabs": true})", "permissions"},
        {R"("icons": {"16": 16})", "icons.16"},
        {R"("background": {"service_worker": ["a.js"]})", "background.service_worker"},
        {R"("action": "popup.html")", "action"},
        {R"("browser_action": {"default_popup": 1})", "browser_action.default_popup"},
        {R"("options_ui": {"page": false})", "options_ui.page"},
        {R"("web_accessible_resources": [7])", "web_accessible_resources"},
        {R"("name": 5)", "name"},
    };
    // The member goes behind three valid ones, so it alone can cause the refusal.
    for (const auto& [member, key] : cases) {
        std::string text = R"({"manifest_version": 3, "name": "x", "version": "1", )" + member + "}";
        // A repeated "name" keeps the later value, as the parser reads it.
        auto manifest = parseManifest(text);
        ASSERT_FALSE(manifest) << member;
        EXPECT_EQ(manifest.error().message, "The extension's manifest.json has the wrong kind of value for \"" + key + "\".");
    }
    // Null is as good as leaving the key out, and a single string stands for a list of one.
    auto lenient = parseManifest(R"({"manifest_version": 3, "name": "x", "version": null,
        "content_scripts": [{"matches": "https://a.example/*", "js": "a.js", "all_frames": null}]})");
    ASSERT_TRUE(lenient) << lenient.error().message;
    // The script survives only if the single string in "js" was read as a list of one; with an
    // empty list it would be dropped and the size would be 0.
    ASSERT_EQ(lenient->contentScripts.size(), 1u);
    EXPECT_FALSE(lenient->contentScripts[0].allFrames);
}

} // namespace
} // namespace vimek::test
