/*
 * Writes a window's spaces to a file and reads them back, checking the file, the records of the
 * imported tabs and the toast that reports the outcome. The fixture fills a window with known
 * spaces, and the round trip passes its file from that window to a new one. Other tests write the
 * import file themselves, to reach input such as refused addresses, bad colours and too many tabs.
 * The last test drives the commands, which get their path from a replaceable chooser through a
 * callback that may run much later.
 */
#include "../model/BrowserFixture.h"

#include "app/SpacesExchange.h"

#include <nlohmann/json.hpp>

namespace vimek::test {
namespace {

class SpacesExchange : public BrowserFixture {
protected:
    // Adds a tab of `space` with `url`; the record is changed by `edit` first.
    static Tab& addTab(Browser& b, const Uuid& space, const std::string& url, const std::function<void(TabRecord&)>& edit = {})
    {
        TabRecord r = record(space, url);
        r.title = url;
        if (edit)
            edit(r);
        return b.openTab(b.makeTab(std::move(r)));
    }

    // Matches spaces by name and then tabs by space id, so with several spaces of one name the
    // tabs of all of them are returned. The pointers are borrowed from the browser and last only
    // as long as it keeps those tabs.
    static std::vector<const Tab*> tabsOf(const Browser& b, const std::string& spaceName)
    {
        std::vector<const Tab*> found;
        for (auto& space : b.spaces())
            if (space.name == spaceName)
                for (auto& t : b.tabs())
                    if (t->record().space == space.id)
                        found.push_back(t.get());
        return found;
    }

    // Returns the first space of that name, or null. The pointer is borrowed, so it shouldn't be
    // kept across a change to the spaces.
    static const Space* spaceNamed(const Browser& b, const std::string& name)
    {
        for (auto& space : b.spaces())
            if (space.name == name)
                return &space;
        return nullptr;
    }

    // A window whose only spaces are "Work" (a folder, a pin, a favourite, a tab in the
    // folder, a loose tab and a tab without an address) and "Home" (four tabs).
    std::shared_ptr<Browser> filledWindow()
    {
        auto b = open();
        // The ids of the spaces the window opened with are taken before any are added, so the loop
        // at the end can rename just those.
        std::vector<Uuid> old;
        for (auto& s : b->spaces())
            old.push_back(s.id);
        b->addSpace("Work", "#D8E4F4", "briefcase");
        // A space just added is the active one, which is how its id is learnt here. The folder
        // made next lands in it for the same reason.
        Uuid work = b->activeSpaceID();
        auto folder = b->createFolder("Docs");
        addTab(*b, work, "https://pin.example/", [](TabRecord& r) { r.pinned = true; r.folder = std::nullopt; });
        addTab(*b, work, "https://fav.example/", [](TabRecord& r) { r.favorite = true; });
        addTab(*b, work, "https://doc.example/", [&](TabRecord& r) { r.folder = folder; });
        // With no address this tab is left out of an export. Work therefore gives 3 tabs and Home
        // 4, the 7 that the toasts report.
        addTab(*b, work, "", {});
        b->addSpace("Home", "#CFE8D4", "house");
        Uuid home = b->activeSpaceID();
        for (int i = 0; i < 4; ++i)
            addTab(*b, home, "https://home" + std::to_string(i) + ".example/");
        // The spaces from the start get another name, so that a lookup of "Work" or "Home" can't
        // land on one of them.
        for (auto& id : old)
            b->updateSpace(id, [](Space& s) { s.name = "Old"; });
        return b;
    }

    std::filesystem::path file(const std::string& name) const { return dir.path() / name; }
};

TEST_F(SpacesExchange, ExportCountsExportableTabsAndChoosesTheFormByExtension)
{
    auto b = filledWindow();
    size_t spaces = b->spaces().size();
    // The extension is compared without regard to case, so "HTML" gives the bookmarks form. The
    // shorter "htm" isn't matched and falls to JSON, as the second export shows.
    exportSpaces(*b, file("spaces.HTML"));
    EXPECT_EQ(b->toast(), "Exported " + std::to_string(spaces) + " spaces, 7 tabs.");
    EXPECT_TRUE(dir.read("spaces.HTML").starts_with("<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<!-- VIMEK_SPACES -->\n"));

    exportSpaces(*b, file("spaces.htm"));
    auto j = nlohmann::json::parse(dir.read("spaces.htm"));
    EXPECT_EQ(j["app"], "Vimek");
    const nlohmann::json* work = nullptr;
    for (auto& s : j["spaces"])
        if (s["name"] == "Work")
            work = &s;
    ASSERT_TRUE(work);
    EXPECT_EQ((*work)["folders"], nlohmann::json::array({"Docs"}));
    ASSERT_EQ((*work)["items"].size(), 3u);
    // Keyed by address, so the checks don't depend on the order of the items in the file.
    std::map<std::string, nlohmann::json> byURL;
    for (auto& item : (*work)["items"])
        byURL[item["url"]] = item;
    EXPECT_EQ(byURL["https://doc.example/"]["folder"], "Docs");
    // A tab outside any folder has no "folder" key at all, rather than a null one.
    EXPECT_FALSE(byURL["https://pin.example/"].contains("folder"));
    EXPECT_EQ(byURL["https://fav.example/"]["favorite"], true);
}

TEST_F(SpacesExchange, AJSONRoundTripRestoresSpacesFoldersPinsAndFavourites)
{
    auto from = filledWindow();
    exportSpaces(*from, file("spaces.json"));
    // The shared pointer `from` keeps the exporting browser readable after the reset; the expected
    // number of spaces below is taken from it.
    Browser::resetAllForTesting();

    auto to = open();
    importSpaces(*to, file("spaces.json"));
    EXPECT_EQ(to->toast(), "Brought in " + std::to_string(from->spaces().size()) + " spaces and 7 tabs.");
    const Space* work = spaceNamed(*to, "Work");
    ASSERT_TRUE(work);
    EXPECT_EQ(work->color, "#D8E4F4");
    EXPECT_EQ(work->icon, "briefcase");
    // `folders` is optional, so its presence is tested before its size, and front() below needs
    // the one entry.
    ASSERT_TRUE(work->folders && work->folders->size() == 1);
    std::map<std::string, TabRecord> byURL;
    for (auto* t : tabsOf(*to, "Work"))
        byURL[t->record().url] = t->record();
    ASSERT_EQ(byURL.size(), 3u);
    // The file names a folder by its title, so the import has to tie the tab to the id of the
    // folder it made in this space.
    EXPECT_EQ(byURL["https://doc.example/"].folder, work->folders->front().id);
    EXPECT_TRUE(byURL["https://pin.example/"].pinned);
    EXPECT_EQ(byURL["https://pin.example/"].homeURL, "https://pin.example/");
    EXPECT_TRUE(byURL["https://fav.example/"].isFavorite());
    // filledWindow sets only `favorite` on this tab, and it must come back pinned as well.
    EXPECT_TRUE(byURL["https://fav.example/"].pinned);
    for (auto& t : to->tabs())
        EXPECT_EQ(t->page(), nullptr) << "imported tabs load when first shown";
}

TEST_F(SpacesExchange, ImportTakesOnlyWebAddressesAndOwnColours)
{
    nlohmann::json item = {{"title", "t"}, {"pinned", false}, {"favorite", false}};
    nlohmann::json items = nlohmann::json::array();
    // Three of these six are taken: the https address, about:blank and the one with the upper-case
    // scheme, which is kept as written. With the pinned item added below, that makes the 4 tabs of
    // the toast.
    for (const char* url : {"https://ok.example/", "about:blank", "javascript:alert(1)", "file:///etc/passwd",
             "vimek://settings", "HTTP://upper.example/"}) {
        item["url"] = url;
        items.push_back(item);
    }
    // A pinned item naming a folder stays outside it.
    items.push_back({{"url", "https://pinned.example/"}, {"title", "p"}, {"pinned", true}, {"favorite", false},
        {"folder", "F"}});
    nlohmann::json spaces = nlohmann::json::array();
    // Neither colour is "#" with six hex digits: this one carries extra CSS and the next has five
    // digits. Each space gets a palette colour instead, entry 0 for A and entry 1 for B.
    spaces.push_back({{"name", "A"}, {"color", "red; background:url(x)"}, {"icon", "i"}, {"folders", {"F"}}, {"items", items}});
    spaces.push_back({{"name", "B"}, {"color", "#12345"}, {"icon", "i"}, {"folders", nlohmann::json::array()},
        {"items", nlohmann::json::array()}});
    nlohmann::json j = {{"app", "Vimek"}, {"version", 1}, {"exported", "2026-01-01T00:00:00Z"}, {"spaces", spaces}};
    dir.write("s.json", j.dump());

    auto b = open();
    importSpaces(*b, file("s.json"));
    EXPECT_EQ(b->toast(), "Brought in 2 spaces and 4 tabs.");
    std::vector<std::string> urls;
    for (auto* t : tabsOf(*b, "A")) {
        urls.push_back(t->record().url);
        if (t->record().pinned) {
            EXPECT_EQ(t->record().folder, std::nullopt);
        }
    }
    // Sorting makes the comparison independent of tab order. Capital letters sort before small
    // ones, so the "HTTP" address comes first.
    std::sort(urls.begin(), urls.end());
    EXPECT_EQ(urls, (std::vector<std::string>{"HTTP://upper.example/", "about:blank", "https://ok.example/",
                        "https://pinned.example/"}));
    const auto& palette = Browser::spacePalette();
    EXPECT_EQ(spaceNamed(*b, "A")->color, palette[0]);
    EXPECT_EQ(spaceNamed(*b, "B")->color, palette[1]);
}

TEST_F(SpacesExchange, CountsAndLimits)
{
    struct Case {
        size_t spaces;
        size_t itemsEach;
        const char* toast;
    };
    // The toast uses the singular for exactly one and the plural for zero. In the last case 500 of
    // the 3500 items are dropped, and the toast gives the number brought in, not the number in the
    // file.
    const Case cases[] = {
        {1, 1, "Brought in 1 space and 1 tab."},
        {2, 0, "Brought in 2 spaces and 0 tabs."},
        {1, 3500, "Brought in 1 space and 3000 tabs."},
    };
    for (const auto& c : cases) {
        Browser::resetAllForTesting();
        SpacesFile f;
        for (size_t s = 0; s < c.spaces; ++s) {
            SpacesFileSpace space{"S" + std::to_string(s), "#F1D6DC", "star", {}, {}};
            for (size_t i = 0; i < c.itemsEach; ++i)
                space.items.push_back({"https://x" + std::to_string(i) + ".example/", "x", false, false, std::nullopt});
            f.spaces.push_back(std::move(space));
        }
        dir.write("c.json", spacesJSON(f));
        auto b = open();
        // Taken before the import, so that tabs a new window may already hold don't count towards
        // the result.
        size_t before = b->tabs().size();
        importSpaces(*b, file("c.json"));
        EXPECT_EQ(b->toast(), c.toast);
        // Checks the tabs really added as well as the wording. In the last case min(3500,
        // importedTabLimit) has to agree with the 3000 in the toast.
        EXPECT_EQ(b->tabs().size() - before, c.spaces * std::min<size_t>(c.itemsEach, importedTabLimit));
    }
}

TEST_F(SpacesExchange, RefusalsChangeNothing)
{
    dir.write("notes.txt", "just some words");
    auto b = open();
    size_t spaces = b->spaces().size();
    importSpaces(*b, file("notes.txt"));
    EXPECT_EQ(b->toast(), "That doesn't look like a spaces or bookmarks file.");
    // A file that doesn't exist gives the same message as one with unknown content.
    importSpaces(*b, file("missing.json"));
    EXPECT_EQ(b->toast(), "That doesn't look like a spaces or bookmarks file.");
    EXPECT_EQ(b->spaces().size(), spaces);

    // Linux lets nobody create a file in /proc, not even root, so this write is sure to fail. Only
    // the start of the toast is compared, because the reason after it can differ.
    exportSpaces(*b, "/proc/spaces.json");
    EXPECT_TRUE(b->toast()->starts_with("Couldn't save the file: ")) << *b->toast();

    auto priv = open(Privacy::Private);
    exportSpaces(*priv, file("p.json"));
    EXPECT_EQ(priv->toast(), "Private windows keep nothing, so there's nothing to export.");
    EXPECT_FALSE(std::filesystem::exists(file("p.json")));
    // This file alone would give the "doesn't look like" message, so the other toast shows that
    // the window is judged before the content.
    importSpaces(*priv, file("notes.txt"));
    EXPECT_EQ(priv->toast(), "Open a regular window to import.");
}

TEST_F(SpacesExchange, CommandsAskForAFileAndActOnlyWhileTheWindowIsOpen)
{
    std::vector<SpacesFileRequest> asked;
    // Holds back the chooser's answer, so the test decides when the command goes on and with which
    // path.
    ChosenFile pending;
    setSpacesFileChooser([&](Browser&, const SpacesFileRequest& request, ChosenFile done) {
        asked.push_back(request);
        pending = std::move(done);
    });

    auto priv = open(Privacy::Private);
    exportSpacesCommand(*priv);
    importSpacesCommand(*priv);
    EXPECT_TRUE(asked.empty()) << "a private window asks for no file";

    auto b = open();
    exportSpacesCommand(*b);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].kind, SpacesFileRequest::Kind::Save);
    EXPECT_EQ(asked[0].proposedName, "Vimek Spaces.json");
    pending(file("chosen.json"));
    EXPECT_TRUE(std::filesystem::exists(file("chosen.json")));

    importSpacesCommand(*b);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1].kind, SpacesFileRequest::Kind::Open);
    // No path stands for a cancelled dialog. The toast of the export before it is still there,
    // which shows that the import did nothing.
    pending(std::nullopt);
    EXPECT_EQ(b->toast(), "Exported " + std::to_string(b->spaces().size()) + " spaces, 0 tabs.") << "cancelled: nothing";

    exportSpacesCommand(*b);
    // The test's own reference and the browsers held elsewhere are let go before the answer
    // arrives. The callback must notice that its window is gone, and the absence of the file shows
    // that it stopped.
    b.reset();
    Browser::resetAllForTesting();
    pending(file("late.json"));
    EXPECT_FALSE(std::filesystem::exists(file("late.json")));
    // The chooser captures `asked` and `pending` by reference, so it has to be replaced before
    // they go out of scope.
    setSpacesFileChooser({});
}

} // namespace
} // namespace vimek::test
