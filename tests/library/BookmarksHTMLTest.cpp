/*
 * Checks bookmarks as HTML in both directions: the exact text the writer gives, the tree and
 * counts the reader makes of browser-like input, and imports into a Bookmarks store kept in a
 * temporary directory. Trees are compared through shape, a one-line text form, since the written
 * HTML carries no ids. Very deep folder chains check that depth neither swells the written text
 * out of proportion nor passes the limit when read. A store has to finish loading before an
 * import, and is flushed before its file is looked at.
 */
#include "LibraryTestSupport.h"
#include "TempDir.h"

#include "library/Bookmarks.h"
#include "library/BookmarksHTML.h"

#include <gtest/gtest.h>

using namespace vimek;

namespace {

const std::string header = "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n"
                           "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">\n"
                           "<TITLE>Bookmarks</TITLE>\n"
                           "<H1>Bookmarks</H1>\n"
                           "<DL><p>\n";

// The tree as text, ids left out: "Folder[Link<url>, Other[]]".
std::string shape(const Bookmark& node)
{
    // The address decides what a node is: with a url it prints as a link, whatever its child list
    // holds.
    if (node.url)
        return node.title + "<" + *node.url + ">";
    // A folder with no list and one with an empty list both print as "F[]", so a test that must
    // tell them apart has to look at `children` itself.
    std::string out = node.title + "[";
    if (node.children)
        for (size_t i = 0; i < node.children->size(); ++i)
            out += (i ? ", " : "") + shape((*node.children)[i]);
    return out + "]";
}

} // namespace

TEST(BookmarksHTMLWriter, WritesTheFixedLinesWithIndentsAndThreeEscapes)
{
    // With nothing to write, the outer list is still opened and closed, so the result is a
    // complete file.
    EXPECT_EQ(exportBookmarksHTML({}), header + "</DL><p>\n");

    Bookmark inner = Bookmark::folder("Inner");
    // Three characters are escaped in both address and title: & becomes &amp;, < becomes &lt; and
    // the double quote becomes &quot;. The > and the single quote go out as they are.
    inner.children->push_back(Bookmark::link("https://a.example/?x=1&y=\"2\"", "Tom & <Jerry> 's \"best\""));
    Bookmark outer = Bookmark::folder("Outer");
    outer.children->push_back(inner);
    Bookmark bare = Bookmark::folder("No list");
    // A folder whose list is absent must still get an empty DL pair in the file, just like one
    // whose list is empty.
    bare.children.reset();
    EXPECT_EQ(exportBookmarksHTML({outer, bare}),
        header
            + "    <DT><H3>Outer</H3>\n"
              "    <DL><p>\n"
              "        <DT><H3>Inner</H3>\n"
              "        <DL><p>\n"
              "            <DT><A HREF=\"https://a.example/?x=1&amp;y=&quot;2&quot;\">Tom &amp; &lt;Jerry> 's &quot;best&quot;</A>\n"
              "        </DL><p>\n"
              "    </DL><p>\n"
              "    <DT><H3>No list</H3>\n"
              "    <DL><p>\n"
              "    </DL><p>\n"
              "</DL><p>\n");
}

TEST(BookmarksHTMLReader, ReadsWhatBrowsersWrite)
{
    // One input and what the reader must give for it: the tree as shape prints it, the number of
    // links kept, and the number of links left out because their address isn't http or https.
    struct Case {
        const char* name;
        std::string text;
        std::string tree;
        int links;
        int leftOut = 0;
    };
    // "File" is the name given to the reader. It titles the root unless the input has a single
    // folder at the top and nothing beside it, which then becomes the root itself, as with "Bar"
    // and "Open". In "only web addresses" the javascript, place and file links make the count of
    // 3, while the anchor without an HREF isn't counted. Entities are decoded one time, so
    // &amp;lt; gives the text &lt; and not a bare <.
    std::vector<Case> cases = {
        {"no tags", "just some text", "File[]", 0},
        {"one top folder is added as it is",
            header + "<DT><H3 ADD_DATE=\"1\">Bar</H3>\n<DL><p>\n<DT><A HREF=\"https://a.example/\" ADD_DATE=\"1\" ICON=\"data:image/png;base64,AAA\">A</A>\n</DL><p>\n</DL><p>\n",
            "Bar[A<https://a.example/>]", 1},
        {"lower case tags and attribute names",
            "<dl><p><dt><a href=\"https://a.example/\">A</a><dt><h3>F</h3><dl><dt><a href=\"http://b.example/\">B</a></dl></dl>",
            "File[A<https://a.example/>, F[B<http://b.example/>]]", 2},
        {"single quotes, unquoted values and entities decoded once",
            "<DL><DT><A HREF='https://a.example/?q=1&amp;r=2'>Rock &#x27;n&#39; roll&nbsp;&amp;&lt;more&gt;</A>"
            "<DT><A HREF=https://b.example/>&amp;lt;</A></DL>",
            "File[Rock 'n' roll\u00A0&<more><https://a.example/?q=1&r=2>, &lt;<https://b.example/>]", 2},
        {"only web addresses",
            "<DL><DT><A HREF=\"javascript:alert(1)\">S</A><DT><A HREF=\"place:sort=8\">P</A>"
            "<DT><A HREF=\"file:///etc/passwd\">F</A><DT><A>none</A><DT><A HREF=\"https://ok.example/\">OK</A></DL>",
            "File[OK<https://ok.example/>]", 1, 3},
        {"schemes in any letter case, and other schemes counted",
            "<DL><DT><A HREF=\"HTTPS://UP.example/\">U</A><DT><A HREF=\"Http://mixed.example/\">M</A>"
            "<DT><A HREF=\"ftp://files.example/\">F</A><DT><A HREF=\"httpx://no.example/\">X</A>"
            "<DT><A HREF=\"JavaScript:void(0)\">J</A></DL>",
            "File[U<HTTPS://UP.example/>, M<Http://mixed.example/>]", 2, 3},
        {"a list without a heading inside a folder",
            "<DL><DT><A HREF=\"https://a.example/\">A</A><DL><DT><A HREF=\"https://b.example/\">B</A></DL></DL>",
            "File[A<https://a.example/>, Folder[B<https://b.example/>]]", 2},
        {"an empty text gives the address",
            "<DL><DT><A HREF=\"https://a.example/?a=1&amp;b=2\">  </A></DL>",
            "File[https://a.example/?a=1&b=2<https://a.example/?a=1&b=2>]", 1},
        {"unbalanced lists", "</DL></DL><DL><DT><H3>Open</H3><DL><DT><H3>Deeper</H3><DL><DT><A HREF=\"https://a.example/\">A</A>",
            "Open[Deeper[A<https://a.example/>]]", 1},
        {"titles keep their inner spaces", "<DL><DT><A HREF=\"https://a.example/\">\n   Two   words \n</A></DL>",
            "File[Two   words<https://a.example/>]", 1},
    };
    for (const auto& c : cases) {
        auto parsed = parseBookmarksHTML(c.text, "File");
        EXPECT_EQ(shape(parsed.node), c.tree) << c.name;
        EXPECT_EQ(parsed.links, c.links) << c.name;
        EXPECT_EQ(parsed.notWebAddresses, c.leftOut) << c.name;
    }
}

// Two items stand at the top, so the reader wraps them in a root named by its second argument. The
// title starting with &lt; is written as &amp;lt; and would come back as < if either side treated
// entities twice or not at all. The three links are "Top", the one in the folder and the one in
// "Nested".
TEST(BookmarksHTMLReader, AnExportedTreeReadsBackTheSame)
{
    Bookmark folder = Bookmark::folder("Café & <Co> \"quoted\" 'single'");
    folder.children->push_back(Bookmark::link("https://a.example/?x=<1>&y=\"2\"", "&lt; stays four characters"));
    Bookmark nested = Bookmark::folder("Nested");
    nested.children->push_back(Bookmark::link("https://b.example/", "B > A"));
    folder.children->push_back(nested);
    std::vector<Bookmark> items = {Bookmark::link("https://top.example/", "Top"), folder};

    auto parsed = parseBookmarksHTML(exportBookmarksHTML(items), "Vimek Bookmarks");
    Bookmark expected = Bookmark::folder("Vimek Bookmarks");
    expected.children = items;
    EXPECT_EQ(shape(parsed.node), shape(expected));
    EXPECT_EQ(parsed.links, 3);
}

TEST(BookmarksHTMLFile, ImportsIntoTheStoreAndReportsWhatCannotBeSaved)
{
    test::TempDir dir;
    test::AlertLog log;
    {
        // The store lives in an inner block and is gone before its file is read below, while
        // `log`, whose alerts it points to, outlives it.
        Bookmarks store(dir / "bookmarks.json", &log.alerts);
        test::waitForLoad(store);
        store.add("https://kept.example/", "Kept");
        auto added = importBookmarksHTML(store, "<DL><DT><A HREF=\"https://a.example/\">A</A></DL>", "Exported");
        ASSERT_TRUE(added);
        EXPECT_EQ(added->links, 1);
        ASSERT_EQ(store.items().size(), 2u);
        // The import lands after the bookmark that was there, in a folder with the given name.
        EXPECT_EQ(shape(store.items()[1]), "Exported[A<https://a.example/>]");
        // A file that holds no link (not a bookmarks file at all) leaves the store as it was.
        auto none = importBookmarksHTML(store, "<html><body>Not bookmarks</body></html>", "Notes");
        ASSERT_TRUE(none);
        EXPECT_EQ(none->links, 0);
        EXPECT_EQ(store.items().size(), 2u);
        store.flush();
    }
    EXPECT_NE(test::fileText(dir / "bookmarks.json").find("https://a.example/"), std::string::npos);

    // A write that fails says why instead of passing as done.
    std::filesystem::create_directories(dir / "taken.html");
    // A folder already stands at this path, so the file can't be put there and the write has to
    // fail.
    auto written = writeBookmarksHTMLFile(dir / "taken.html", {});
    ASSERT_FALSE(written);
    EXPECT_FALSE(written.error().message.empty());
    ASSERT_TRUE(writeBookmarksHTMLFile(dir / "Vimek Bookmarks.html", {}));
    EXPECT_EQ(test::fileText(dir / "Vimek Bookmarks.html"), header + "</DL><p>\n");
}

TEST(BookmarksHTMLFile, AStoreWhoseFileCouldNotBeReadTakesNoImport)
{
    test::TempDir dir;
    test::AlertLog log;
    // A file that can be neither read nor moved aside (a folder under a name too long for
    // any name beside it): the store writes nothing over it this run.
    auto name = dir / (std::string(250, 'n') + ".json");
    // The name is 250 + 5 = 255 characters long, the usual limit for one file name, so adding
    // anything to it for a copy is refused.
    std::filesystem::create_directories(name);
    Bookmarks store(name, &log.alerts);
    store.finishLoading();
    ASSERT_EQ(store.loadOutcome(), LoadOutcome::Unreadable);
    auto added = importBookmarksHTML(store, "<DL><DT><A HREF=\"https://a.example/\">A</A></DL>", "Exported");
    ASSERT_FALSE(added);
    EXPECT_EQ(added.error().message, "Your bookmarks couldn't be read, so nothing can be added to them now.");
    EXPECT_TRUE(store.items().empty());
}

namespace {

// `depth` folders inside one another, the innermost holding one link.
Bookmark folderChain(int depth)
{
    Bookmark innermost = Bookmark::folder("f" + std::to_string(depth));
    innermost.children->push_back(Bookmark::link("https://deep.example/", "Deep"));
    for (int i = depth - 1; i >= 1; --i) {
        Bookmark outer = Bookmark::folder("f" + std::to_string(i));
        outer.children->push_back(std::move(innermost));
        innermost = std::move(outer);
    }
    return innermost;
}

// Counts the folders met by following the first child from `node`, in a loop so that a deep tree
// needs no deep call stack. For f1[f2[f3[Deep]]] it steps to f2 and f3, finds that Deep has no
// list, and stops with 3. An empty folder counts as 1 and a link as 0.
int depthOf(const Bookmark& node)
{
    int depth = 0;
    for (const Bookmark* at = &node; at && at->children; ++depth)
        at = at->children->empty() || !(*at->children)[0].children ? nullptr : &(*at->children)[0];
    return depth;
}

} // namespace

TEST(BookmarksHTMLFile, DeepTreesAreWrittenInTimeAndDeepFilesReadAsFarAsTheLimit)
{
    // 10,000 nested folders: written through recursion and copies, 20,000 overflowed the
    // stack and 5,000 took minutes.
    std::vector<Bookmark> items;
    items.push_back(folderChain(10000));
    std::string file = exportBookmarksHTML(items);
    // The indent stops growing, so the file grows with the tree, not with its square.
    EXPECT_LT(file.size(), 10000u * 500) << "the indent grows with the depth";
    EXPECT_NE(file.find("<DT><A HREF=\"https://deep.example/\">Deep</A>"), std::string::npos);

    auto parsed = parseBookmarksHTML(file, "Deep");
    EXPECT_EQ(parsed.links, 1);
    // Each folder past the limit counts as flattened, yet the link inside the innermost one isn't
    // lost: it moves up into the deepest folder that is kept.
    EXPECT_EQ(parsed.flattenedFolders, 10000 - static_cast<int>(kMaxBookmarkFolderDepth));
    EXPECT_EQ(depthOf(parsed.node), static_cast<int>(kMaxBookmarkFolderDepth));
    EXPECT_EQ(bookmarkLinks({parsed.node}).size(), 1u);

    // A small tree still comes back exactly as written.
    std::vector<Bookmark> small;
    small.push_back(folderChain(3));
    // Three levels are below the limit, so nothing is flattened, and the single top folder becomes
    // the root in place of "x".
    EXPECT_EQ(shape(parseBookmarksHTML(exportBookmarksHTML(small), "x").node),
        "f1[f2[f3[Deep<https://deep.example/>]]]");
}

TEST(BookmarksHTMLFile, AnImportSaysWhichFoldersItLeftOut)
{
    test::TempDir dir;
    test::AlertLog log;
    Bookmarks store(dir / "bookmarks.json", &log.alerts);
    test::waitForLoad(store);
    std::string file;
    // The lists are opened and never closed, so the reader also has to cope with the text ending
    // at full depth.
    for (int i = 0; i < 200000; ++i)
        file += "<DT><H3>f</H3><DL><p>";
    file += "<DT><A HREF=\"https://deep.example/\">Deep</A>";
    auto added = importBookmarksHTML(store, file, "Deep");
    ASSERT_TRUE(added);
    EXPECT_EQ(added->links, 1);
    // The note begins with a space so that it can follow another sentence directly, and is empty
    // when no folder was left out.
    EXPECT_EQ(flattenedFoldersNote(added->flattenedFolders),
        " " + std::to_string(added->flattenedFolders)
            + " folders nested more than 100 deep were left out; their bookmarks are in the deepest folder above.");
    EXPECT_GT(added->flattenedFolders, 199000);
    EXPECT_EQ(flattenedFoldersNote(0), "");
    // The second store reads the same file while the first is still alive, so the import must be
    // on disk by now.
    store.flush();
    // What was saved reads back: the store's file is within every depth limit.
    Bookmarks reopened(dir / "bookmarks.json", &log.alerts);
    test::waitForLoad(reopened);
    EXPECT_EQ(reopened.loadOutcome(), LoadOutcome::Loaded);
    EXPECT_EQ(bookmarkLinks(reopened.items()).size(), 1u);
}

TEST(BookmarksHTMLFile, ControlCharactersAreLeftOutSoTheFileReadsBackAsWritten)
{
    // The parser ends an attribute at a control character: an address holding one lost
    // everything after it when the file was read back.
    auto parsed = parseBookmarksHTML("<DL><DT><H3>Wo\x13rk</H3><DL><DT><A HREF=\"https://a.example/\x01x\">A\x7f\r B</A></DL></DL>", "F");
    EXPECT_EQ(shape(parsed.node), "Work[A B<https://a.example/x>]");
    std::vector<Bookmark> items;
    // A hex escape takes in every hex digit that follows it. These texts work because the next
    // letter (r, y, i) isn't one; "\x13a" would be read as a single number.
    Bookmark folder = Bookmark::folder("Wo\x13rk");
    folder.children->push_back(Bookmark::link("https://a.example/\x02y?q=1", "T\x1bitle"));
    items.push_back(folder);
    EXPECT_EQ(shape(parseBookmarksHTML(exportBookmarksHTML(items), "F").node), "Work[Title<https://a.example/y?q=1>]");
}
