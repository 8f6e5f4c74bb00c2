/*
 * Builds small Arc sidebar documents as JSON text and checks what parseArcSidebar makes of them.
 * tab writes one item, sidebar wraps the space, item and favourites lists in the container layout,
 * and the tests compare the resulting spaces, or the error, with what is expected. Items refer to
 * one another by id, so their place in the item list doesn't decide the order of the links.
 */
#include "library/ArcSidebar.h"

#include <gtest/gtest.h>

using namespace vimek;

namespace {

using Links = std::vector<ImportedBookmark>;

// `children` goes in as raw JSON, so a caller passes a written-out array. With an empty title the
// "title" member is left out and the saved title takes its place: item c reads back as "Saved c".
std::string tab(const std::string& id, const std::string& url, const std::string& children = "[]",
    const std::string& title = "")
{
    std::string t = title.empty() ? "" : R"("title": ")" + title + R"(", )";
    return R"({"id": ")" + id + R"(", )" + t + R"("childrenIds": )" + children
        + R"(, "data": {"tab": {"savedURL": ")" + url + R"(", "savedTitle": "Saved )" + id + R"("}}})";
}

std::string sidebar(const std::string& spaces, const std::string& items, const std::string& topApps = "[]")
{
    // The first container holds no spaces, so the parser has to look past it to find the second.
    return R"({"sidebar": {"containers": [{"global": {}}, {"spaces": )" + spaces + R"(, "items": )" + items
        + R"(, "topAppsContainerIDs": )" + topApps + "}]}}";
}

} // namespace

TEST(ArcSidebar, SpacesPinsAndTabsAreReadDepthFirstEachItemOnce)
{
    auto text = sidebar(
        R"([{"title": "Work", "containerIDs": ["pinned", "P", "unpinned", "U"]},
            {"containerIDs": ["unpinned", "E"]}, "not a space",
            {"title": "Other", "containerIDs": ["pinned", 7, "unpinned", "U2"]}])",
        "[" + tab("P", "", R"(["F", "a"])") + "," + R"({"id": "F", "childrenIds": ["b", "a", "P"]})" + ","
            + tab("a", "https://a.example/", "[]", "A") + "," + tab("b", "file:///b", R"(["c"])") + ","
            + tab("c", "https://c.example/") + "," + tab("U", "", R"(["d", "d"])") + ","
            + tab("d", "https://d.example/") + "," + R"({"id": "E", "childrenIds": []})" + ","
            + tab("U2", "", R"(["x"])") + "," + tab("x", "HTTPS://x.example/") + "]");
    auto spaces = parseArcSidebar(text);
    ASSERT_TRUE(spaces) << spaces.error().message;
    ASSERT_EQ(spaces->size(), 1u);
    EXPECT_EQ((*spaces)[0].name, "Work");
    // b is a file address, left out, but its child is read; a is read once; the cycle ends.
    EXPECT_EQ((*spaces)[0].pinned, (Links{{"https://c.example/", "Saved c"}, {"https://a.example/", "A"}}));
    EXPECT_EQ((*spaces)[0].unpinned, (Links{{"https://d.example/", "Saved d"}}));
}

TEST(ArcSidebar, FavouritesLeadTheFirstSpaceOrMakeOneNamedArc)
{
    auto items = "[" + tab("T", "", R"(["f"])") + "," + tab("f", "https://fav.example/") + "," + tab("P", "", R"(["f"])")
        + "]";
    auto both = parseArcSidebar(sidebar(R"([{"title": "Home", "containerIDs": ["pinned", "P"]}])", items, R"(["T"])"));
    ASSERT_TRUE(both);
    // f comes twice: being read as a favourite doesn't use it up for the space's own pinned list.
    EXPECT_EQ((*both)[0].pinned, (Links{{"https://fav.example/", "Saved f"}, {"https://fav.example/", "Saved f"}}));

    auto only = parseArcSidebar(sidebar("[]", items, R"(["T", 3])"));
    ASSERT_TRUE(only);
    EXPECT_EQ(*only, (std::vector<SidebarSpace>{{"Arc", {{"https://fav.example/", "Saved f"}}, {}}}));

    auto empty = parseArcSidebar(sidebar(R"([{"title": "Empty", "containerIDs": []}])", "[]"));
    ASSERT_TRUE(empty);
    // A space without links is dropped, which counts as success with an empty list, not as an
    // error.
    EXPECT_TRUE(empty->empty());
}

TEST(ArcSidebar, OtherFilesFailWithTheirReason)
{
    EXPECT_FALSE(parseArcSidebar("{not json"));
    for (const char* shape : {"[]", R"({"sidebar": []})", R"({"sidebar": {"containers": {}}})",
             R"({"sidebar": {"containers": [{"spaces": []}]}})"}) {
        auto spaces = parseArcSidebar(shape);
        ASSERT_FALSE(spaces) << shape;
        EXPECT_EQ(spaces.error().message, arcShapeError);
    }
}
