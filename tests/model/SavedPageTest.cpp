/*
 * Pages leave the browser as PDF, web archive, link or picture, and the tests follow each one to
 * the disk or the clipboard. Names are first made fit for a file system. The window then asks the
 * fake page to write to a temporary path, the test writes that file and reports success or an
 * error, and only on success does the file get its final name. Captured PDFs never replace a file
 * but take a number, while a path the user chose is replaced.
 */
#include "BrowserFixture.h"

#include "RecordingClipboard.h"
#include "model/SavedPageNames.h"

#include <fstream>

using namespace vimek;
using namespace vimek::test;

TEST(SavedPageNames, titles_become_safe_short_file_names)
{
    const std::string hundred(100, 'x');
    // "a" then an emoji of four bytes at characters 59 and 60.
    const std::string emoji = std::string(59, 'a') + "\xF0\x9F\x98\x80\xF0\x9F\x98\x80" + "tail";
    struct Case {
        std::string title;
        std::string host;
        std::string name;
    };
    // Slashes, backslashes and colons become "-", control characters vanish, and leading dots are
    // cut after that: "../../etc/passwd" turns into "..-..-etc-passwd" and then "-..-etc-passwd".
    // If nothing is left the host is used, and without a host "Page". The limit of 60 counts
    // characters, not bytes, so the emoji row keeps one whole emoji of four bytes. A byte that is
    // not UTF-8 becomes the replacement character.
    const Case cases[] = {
        {"a/b:c\\d", "example.com", "a-b-c-d"},
        {hundred, "example.com", std::string(60, 'x')},
        {"", "example.com", "example.com"},
        {"", "", "Page"},
        {".profile", "example.com", "profile"},
        {"../../etc/passwd", "example.com", "-..-etc-passwd"},
        {"Line\nbreak\ttab\x7f", "example.com", "Linebreaktab"},
        {"...", "example.com", "example.com"},
        {emoji, "example.com", std::string(59, 'a') + "\xF0\x9F\x98\x80"},
        {"bad \xFF byte", "example.com", "bad \xEF\xBF\xBD byte"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(savedPageName(c.title, c.host), c.name) << c.title;
}

TEST(SavedPageNames, a_taken_name_gets_a_number_and_nothing_is_replaced)
{
    TempDir dir;
    auto folder = dir.path();
    std::ofstream(folder / "T.pdf") << "older";
    // The temporary file is made in the target folder itself. The stream lives only for its one
    // statement, so the text is written out and the file closed before the path is handed on.
    auto write = [&](const char* text) {
        auto path = temporarySavePath(folder, ".pdf");
        std::ofstream(path) << text;
        return path;
    };
    // "T.pdf" exists, so numbering starts at 2, and the next file finds both names taken and gets
    // 3.
    auto second = placeWithoutReplacing(write("new"), folder, "T", ".pdf");
    ASSERT_TRUE(second);
    EXPECT_EQ(second->filename(), "T 2.pdf");
    auto third = placeWithoutReplacing(write("newer"), folder, "T", ".pdf");
    ASSERT_TRUE(third);
    EXPECT_EQ(third->filename(), "T 3.pdf");
    EXPECT_EQ(dir.read("T.pdf"), "older");
    EXPECT_EQ(dir.read("T 2.pdf"), "new");
    size_t files = 0;
    for ([[maybe_unused]] auto& entry : std::filesystem::directory_iterator(folder))
        ++files;
    // The three are the older file and the two new ones, so each temporary file was moved and not
    // copied.
    EXPECT_EQ(files, 3u) << "no temporary file is left";

    // The target folder does not exist, so no name in it can work. The result is empty, and the
    // search for a free number must not go on forever.
    auto failed = placeWithoutReplacing(write("x"), folder / "gone", "T", ".pdf");
    EXPECT_FALSE(failed);
}

class CapturePDF : public BrowserFixture {
protected:
    CapturePDF()
    {
        // The lambda only names the folder and does not create it. It is asked when a command
        // needs it, so the path always follows the test's own temporary directory.
        services.downloadsFolder = [this] { return dir.path() / "Downloads"; };
    }
};

TEST_F(CapturePDF, the_pdf_lands_in_downloads_under_the_title_and_a_failure_says_why)
{
    auto b = open();
    TabRecord r = record(b->activeSpaceID(), "https://example.com/a");
    r.title = "Report: Q1/Q2";
    Tab& tab = b->openTab(b->makeTab(r));
    b->selectTab(tab);
    auto& page = *static_cast<FakePage*>(tab.page());

    b->capturePagePDF();
    ASSERT_EQ(page.printed.size(), 1u);
    // The test stands in for the page: it writes to the path it was given and then calls back. The
    // file must exist before the callback, which moves it to its final name. No value means
    // success and a string is the reason for a failure.
    std::ofstream(page.printed[0].first) << "%PDF";
    page.printed[0].second(std::nullopt);
    EXPECT_EQ(dir.read("Downloads/Report- Q1-Q2.pdf"), "%PDF");
    EXPECT_EQ(b->toast(), "Saved the whole page to Downloads as Report- Q1-Q2.pdf");

    b->capturePagePDF();
    std::ofstream(page.printed[1].first) << "%PDF again";
    page.printed[1].second(std::nullopt);
    // The same title a second time must not overwrite the first PDF, and the toast has to give the
    // numbered name, or the user would open the wrong file.
    EXPECT_EQ(b->toast(), "Saved the whole page to Downloads as Report- Q1-Q2 2.pdf");

    b->capturePagePDF();
    page.printed[2].second(std::string("Permission denied"));
    EXPECT_EQ(b->toast(), "Couldn't save: Permission denied");
}

namespace {

class CopyLink : public BrowserFixture {
protected:
    CopyLink() { services.clipboard = &clipboard; }
    RecordingClipboard clipboard;
};

} // namespace

TEST_F(CopyLink, copies_the_current_address_and_says_so_and_without_a_tab_nothing)
{
    auto b = open();
    b->copyLink();
    EXPECT_TRUE(clipboard.texts.empty());
    b->selectTab(b->openTab(b->makeTab(record(b->activeSpaceID(), "https://example.com/a?b=1"))));
    b->copyLink();
    EXPECT_EQ(clipboard.texts, std::vector<std::string>{"https://example.com/a?b=1"});
    EXPECT_EQ(b->toast(), "Copied https://example.com/a?b=1");
}

TEST_F(CopyLink, a_picture_of_the_page_goes_on_the_clipboard)
{
    auto b = open();
    b->copyPagePicture();
    EXPECT_TRUE(clipboard.images.empty());
    b->selectTab(b->openTab(b->makeTab(record(b->activeSpaceID(), "https://example.com/"))));
    b->copyPagePicture();
    // The recording clipboard notes a picture by its width and height, so the size stands for the
    // picture here.
    EXPECT_EQ(clipboard.images, (std::vector<std::pair<int, int>>{{360, 240}}));
    EXPECT_EQ(b->toast(), "Copied a picture of the page");
}

namespace {

// Save Page As with a chooser the test answers.
class SavePageAs : public BrowserFixture {
protected:
    SavePageAs()
    {
        services.downloadsFolder = [this] { return dir.path() / "Downloads"; };
        // The callback is stored and not called, which leaves the chooser open for as long as the
        // test likes. `answer` is replaced by each request and is empty before the first one, so
        // `savePageAs` has to come first.
        services.chooseSavePath = [this](Browser&, const std::string& name, const std::filesystem::path& folder,
                                      std::function<void(std::optional<std::filesystem::path>)> done) {
            proposed.emplace_back(name, folder);
            answer = std::move(done);
        };
    }
    Tab& pageTab(Browser& b, const std::string& url, const std::string& title)
    {
        TabRecord r = record(b.activeSpaceID(), url);
        r.title = title;
        Tab& tab = b.openTab(b.makeTab(r));
        b.selectTab(tab);
        return tab;
    }
    std::vector<std::pair<std::string, std::filesystem::path>> proposed;
    std::function<void(std::optional<std::filesystem::path>)> answer;
};

} // namespace

TEST_F(SavePageAs, proposes_a_safe_name_in_downloads_and_writes_where_the_user_chose)
{
    auto b = open();
    Tab& tab = pageTab(*b, "https://example.com/a", "News/today: 1");
    auto& page = *static_cast<FakePage*>(tab.page());
    std::filesystem::create_directories(dir.path() / "Chosen");
    // The chosen name is already taken on purpose. Picking it in the chooser is the user's
    // consent, so this file is replaced and gets no number.
    std::ofstream(dir.path() / "Chosen" / "kept.mhtml") << "older";

    b->savePageAs();
    ASSERT_EQ(proposed.size(), 1u);
    EXPECT_EQ(proposed[0].first, "News-today- 1.mhtml");
    EXPECT_EQ(proposed[0].second, dir.path() / "Downloads");
    answer(dir.path() / "Chosen" / "kept.mhtml");
    ASSERT_EQ(page.archived.size(), 1u);
    // Written beside the chosen file under another name, then put in its place.
    EXPECT_NE(page.archived[0].first, (dir.path() / "Chosen" / "kept.mhtml").string());
    std::ofstream(page.archived[0].first) << "MIME-Version: 1.0";
    page.archived[0].second(std::nullopt);
    EXPECT_EQ(dir.read("Chosen/kept.mhtml"), "MIME-Version: 1.0");
    EXPECT_EQ(b->toast(), "Saved kept.mhtml");

    // A failed write keeps the file that was there and says why.
    b->savePageAs();
    answer(dir.path() / "Chosen" / "kept.mhtml");
    // The half-written text goes to the temporary path. The old file survives because nothing
    // touches it until the page reports success, and the count below shows that the half file was
    // removed.
    std::ofstream(page.archived[1].first) << "half";
    page.archived[1].second(std::string("No space left on device"));
    EXPECT_EQ(dir.read("Chosen/kept.mhtml"), "MIME-Version: 1.0");
    EXPECT_EQ(b->toast(), "Couldn't save: No space left on device");
    size_t files = 0;
    for ([[maybe_unused]] auto& entry : std::filesystem::directory_iterator(dir.path() / "Chosen"))
        ++files;
    EXPECT_EQ(files, 1u) << "no temporary file is left";

    // Cancelled: nothing is written.
    b->savePageAs();
    answer(std::nullopt);
    // The two entries are from the saves above. After a cancel the page is not even asked to
    // write.
    EXPECT_EQ(page.archived.size(), 2u);
}

TEST_F(SavePageAs, only_web_pages_are_saved)
{
    auto b = open();
    b->savePageAs();
    EXPECT_EQ(b->toast(), "Open a web page to save it");
    pageTab(*b, "file:///etc/hosts", "hosts");
    b->savePageAs();
    // The tab does have a page, but its address is a local file. The refusal comes before the
    // chooser opens, so no name was proposed.
    EXPECT_TRUE(proposed.empty());
    EXPECT_EQ(b->toast(), "Open a web page to save it");
}

TEST_F(SavePageAs, a_tab_closed_while_the_chooser_is_up_saves_nothing)
{
    auto b = open();
    Tab& tab = pageTab(*b, "https://example.com/", "T");
    b->savePageAs();
    // The chooser's callback is still waiting when its tab goes. It has to notice that on its own,
    // and `tab` must not be used after this line.
    b->closeTab(&tab);
    answer(dir.path() / "T.mhtml");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "T.mhtml"));
}

TEST_F(CapturePDF, printing_to_a_file_proposes_a_free_name_in_downloads)
{
    auto b = open();
    TabRecord r = record(b->activeSpaceID(), "https://example.com/a");
    r.title = "T";
    Tab& tab = b->openTab(b->makeTab(r));
    b->selectTab(tab);
    std::filesystem::create_directories(dir.path() / "Downloads");
    // With "T.pdf" taken, the print dialog is offered "T 2.pdf", numbered in the same way as a
    // captured page.
    std::ofstream(dir.path() / "Downloads" / "T.pdf") << "older";
    b->printPage();
    EXPECT_EQ(static_cast<FakePage*>(tab.page())->printFiles,
        std::vector<std::string>{(dir.path() / "Downloads" / "T 2.pdf").string()});
}
