/*
 * Checks how the extension list reacts to store text and failed installs, how it turns loaded
 * packages into rows, and where it opens an options page. The fixture writes a manifest to disk,
 * approves its id and then loads it without asking. The list reads that same Extensions object and
 * gets its window from a callback, so a test without a window can return null.
 */
#include "../../model/BrowserFixture.h"
#include "MainLoop.h"
#include "downloads/extensions/ExtensionList.h"
#include "downloads/extensions/ExtensionTexts.h"

namespace vimek::test {
namespace {

class ExtensionListTest : public BrowserFixture {
protected:
    ExtensionListTest()
        : extensions({dir / "Extensions", &settings, nullptr, "https://store.invalid"})
    {
    }
    void loadPackage(const std::string& id, const std::string& manifest)
    {
        dir.write("Extensions/" + id + "/manifest.json", manifest);
        // Approval has to come first, because Ask::No refuses an unapproved folder. The empty
        // grant is enough while the manifests request no permissions.
        extensions.approvals().approve(id, {});
        // ASSERT_TRUE returns from the lambda alone, so a failed load is reported but the test
        // goes on.
        extensions.loadFolder(dir / "Extensions" / id, Ask::No, [](Result<void> r) { ASSERT_TRUE(r) << r.error().message; });
    }
    Extensions extensions;
};

TEST_F(ExtensionListTest, TheStoreFieldEnablesInstallAndKeepsWhatFailed)
{
    ExtensionList list(extensions, [] { return nullptr; });
    EXPECT_EQ(list.installTitle(), "Install");
    EXPECT_FALSE(list.installEnabled());
    list.setStoreText("x");
    EXPECT_TRUE(list.installEnabled()) << "the id is checked only when Install is pressed";
    // The same 32 letters in lower case are a valid store id; in capitals they are refused.
    list.setStoreText("AAPJBCCCDFMMNNHOIFLPCMBMEFOLDLPP");
    list.installFromStore();
    EXPECT_EQ(list.error(), exttext::notStoreLink);
    EXPECT_EQ(list.storeText(), "AAPJBCCCDFMMNNHOIFLPCMBMEFOLDLPP");

    dir.write("empty/readme.txt", "no manifest");
    // This failure replaces the store error that the list was still holding.
    list.installFromFile(dir / "empty");
    EXPECT_EQ(list.error(), exttext::notExtensionFile);
}

TEST_F(ExtensionListTest, RowsNameTheExtensionsAndOptionsOpenAfterTheCurrentTab)
{
    loadPackage("A", R"({"manifest_version": 3, "name": "Marker", "version": "1.2", "options_page": "/options.html",
                        "icons": {"16": "s.png", "48": "m.png"}})");
    loadPackage("B", R"({"manifest_version": 3, "name": "__MSG_unknown__"})");
    auto w = open();
    for (const char* url : {"https://a.test/", "https://b.test/"})
        w->openTab(w->makeTab(w->freshRecord(url)));
    // With the first of two tabs current, "after the current tab" means index 1, not the end.
    w->selectTab(*w->tabs()[0]);
    ExtensionList list(extensions, [&] { return w.get(); });
    auto rows = list.rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].name, "Marker");
    EXPECT_EQ(rows[0].version, "1.2");
    // Of the 16 and 48 pixel icons, the row takes the larger.
    EXPECT_EQ(rows[0].icon, dir / "Extensions/A/m.png");
    EXPECT_TRUE(rows[0].hasOptions);
    EXPECT_EQ(rows[1].version, "");
    EXPECT_FALSE(rows[1].hasOptions);

    list.openOptions("B");
    EXPECT_EQ(w->tabs().size(), 2u) << "no options page, no tab";
    list.openOptions("A");
    ASSERT_EQ(w->tabs().size(), 3u);
    EXPECT_EQ(w->tabs()[1]->record().url, "vimek-extension://A/options.html");
    EXPECT_EQ(w->activeTab(), w->tabs()[1].get());

    list.remove("A");
    EXPECT_EQ(list.rows().size(), 1u);
}

} // namespace
} // namespace vimek::test
