#include "BrowserFixture.h"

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
    auto write = [&](const char* text) {
        auto path = temporarySavePath(folder, ".pdf");
        std::ofstream(path) << text;
        return path;
    };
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
    EXPECT_EQ(files, 3u) << "no temporary file is left";

    auto failed = placeWithoutReplacing(write("x"), folder / "gone", "T", ".pdf");
    EXPECT_FALSE(failed);
}

class CapturePDF : public BrowserFixture {
protected:
    CapturePDF()
    {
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
    std::ofstream(page.printed[0].first) << "%PDF";
    page.printed[0].second(std::nullopt);
    EXPECT_EQ(dir.read("Downloads/Report- Q1-Q2.pdf"), "%PDF");
    EXPECT_EQ(b->toast(), "Saved the whole page to Downloads as Report- Q1-Q2.pdf");

    b->capturePagePDF();
    std::ofstream(page.printed[1].first) << "%PDF again";
    page.printed[1].second(std::nullopt);
    EXPECT_EQ(b->toast(), "Saved the whole page to Downloads as Report- Q1-Q2 2.pdf");

    b->capturePagePDF();
    page.printed[2].second(std::string("Permission denied"));
    EXPECT_EQ(b->toast(), "Couldn't save: Permission denied");
}

namespace {

class RecordingClipboard final : public Clipboard {
public:
    void setText(const std::string& text) override { texts.push_back(text); }
    std::vector<std::string> texts;
};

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
