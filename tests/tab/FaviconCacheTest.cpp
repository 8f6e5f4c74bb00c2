/*
 * Exercises FaviconCache against a temporary folder, a hand-moved clock and a fetcher that only
 * queues requests. A test asks for an icon through the fixture, then answers the queued request
 * itself, which lets it choose the order, the delay and the content of answers. What came of it is
 * checked in three places: the images delivered to the callback, the lookup by host, and the file
 * named after the host with ".png" added. The last test covers profileSubfolder instead.
 */
#include "TempDir.h"

#include "platform/Files.h"
#include "platform/ManualTimeSource.h"
#include "platform/ProfileSubfolder.h"
#include "tab/FaviconCache.h"

#include <gtest/gtest.h>

using namespace vimek;

namespace {

// The start of a PNG file of the given size: enough for the cache, which never decodes.
std::string pngOfSize(std::uint32_t width, std::uint32_t height, char marker = 'a')
{
    // PNG stores its numbers with the highest byte first: 5000 is 0x1388 and becomes 00 00 13 88.
    auto be = [](std::uint32_t v) {
        return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
    };
    // The explicit lengths matter, since the header bytes contain zeros at which a plain C string
    // would end. 13 is the length of the IHDR data: four bytes each for width and height, plus
    // five more. `marker` fills the checksum's place, so two images of equal size can still differ
    // in their bytes.
    return std::string("\x89PNG\r\n\x1a\n", 8) + be(13) + "IHDR" + be(width) + be(height) + std::string("\x08\x06\0\0\0", 5)
        + std::string(4, marker) + be(0) + "IEND" + std::string(4, '\0');
}

class FakeFetcher final : public FaviconFetcher {
public:
    struct Request {
        std::string url;
        std::function<void(std::optional<std::string>)> answer;
    };
    // Requests stay here after being answered, so an index counts all fetches since the test
    // began.
    std::vector<Request> requests;

    void fetch(const std::string& url, const FaviconFetchLimits&, std::function<void(std::optional<std::string>)> completion) override
    {
        requests.push_back({url, std::move(completion)});
    }
};

struct FaviconCacheFixture : ::testing::Test {
    test::TempDir dir;
    ManualTimeSource time;
    FakeFetcher fetcher;
    std::filesystem::path folder = dir / "Favicons";
    // Declared after `folder`, `time` and `fetcher`, because members are initialised in order of
    // declaration and the cache is built from all three.
    FaviconCache cache{folder, time, &fetcher};
    std::vector<FaviconImagePtr> delivered;

    void fetch(const std::string& url, const std::string& host, FaviconStorage storage = FaviconStorage::Disk)
    {
        // Only usable answers reach `delivered`; a refused or late one adds nothing to it.
        cache.fetch(url, host, storage, [this](FaviconImagePtr image) { delivered.push_back(image); });
    }
};

} // namespace

TEST_F(FaviconCacheFixture, StoredIconsAreFoundBeforeAnyPageLoads)
{
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(files::writeAtomically(folder / "example.com.png", pngOfSize(32, 32)));
    // An error page saved under an icon's name: the lookup below must judge the content, not the
    // file name.
    ASSERT_TRUE(files::writeAtomically(folder / "broken.test.png", "<html>not found</html>"));

    auto image = cache.imageForHost("example.com");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->png, pngOfSize(32, 32));
    // Kept in memory: the file is read once per process.
    std::filesystem::remove(folder / "example.com.png");
    // Compares with the image handed out earlier, while the file behind it is already gone.
    EXPECT_EQ(cache.imageForHost("example.com"), image);

    EXPECT_FALSE(cache.imageForHost("broken.test"));
    EXPECT_FALSE(cache.imageForHost(""));
    // A miss is not remembered.
    EXPECT_FALSE(cache.imageForHost("later.test"));
    ASSERT_TRUE(files::writeAtomically(folder / "later.test.png", pngOfSize(16, 16)));
    EXPECT_TRUE(cache.imageForHost("later.test"));
}

TEST_F(FaviconCacheFixture, LookingUpMakesTheMissingFolderAndItsParents)
{
    // The folder alone missing, and the folder with the folder it sits in.
    for (const std::filesystem::path& missing : {dir / "Favicons", dir / "profile" / "Favicons"}) {
        // A new cache for each path, since the fixture's own is tied to a single folder.
        FaviconCache fresh{missing, time, &fetcher};
        ASSERT_FALSE(std::filesystem::exists(missing));
        EXPECT_FALSE(fresh.imageForHost("example.com")) << missing;
        EXPECT_TRUE(std::filesystem::is_directory(missing)) << missing;
        // An icon put there afterwards is found: the miss was not remembered.
        ASSERT_TRUE(files::writeAtomically(missing / "example.com.png", pngOfSize(16, 16)));
        EXPECT_TRUE(fresh.imageForHost("example.com")) << missing;
    }
}

TEST_F(FaviconCacheFixture, AFetchedIconIsKeptInMemoryAndOnDisk)
{
    fetch("https://example.com/favicon.ico", "example.com");
    ASSERT_EQ(fetcher.requests.size(), 1u);
    // Nothing is delivered until this call; the cache then stores the icon and runs the fixture's
    // callback before returning.
    fetcher.requests[0].answer(pngOfSize(32, 32));
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(cache.imageForHost("example.com"), delivered[0]);
    EXPECT_EQ(files::read(folder / "example.com.png").value_or(""), pngOfSize(32, 32));

    // A later fetch replaces it; of two at once, the last to finish wins.
    fetch("https://example.com/a.png", "example.com");
    fetch("https://example.com/b.png", "example.com");
    // Index 0 was the favicon.ico request, so 1 is a.png and 2 is b.png. Answering 2 before 1
    // makes a.png finish last, and its bytes must be the ones kept, in memory and on disk alike.
    fetcher.requests[2].answer(pngOfSize(32, 32, 'b'));
    fetcher.requests[1].answer(pngOfSize(32, 32, 'a'));
    EXPECT_EQ(cache.imageForHost("example.com")->png, pngOfSize(32, 32, 'a'));
    EXPECT_EQ(files::read(folder / "example.com.png").value_or(""), pngOfSize(32, 32, 'a'));
}

TEST_F(FaviconCacheFixture, PrivateWindowsKeepTheirIconsInMemoryOnly)
{
    fetch("https://secret.test/favicon.ico", "secret.test", FaviconStorage::MemoryOnly);
    fetcher.requests.at(0).answer(pngOfSize(32, 32));
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_TRUE(cache.imageForHost("secret.test"));
    // The lookup above succeeded from memory, so the missing file shows that the storage choice
    // was followed and not that the fetch failed.
    EXPECT_FALSE(std::filesystem::exists(folder / "secret.test.png"));
}

TEST_F(FaviconCacheFixture, UnusableAnswersLeaveTheIconAsItWas)
{
    fetch("https://example.com/favicon.ico", "example.com");
    fetcher.requests.at(0).answer(pngOfSize(32, 32));
    auto before = cache.imageForHost("example.com");
    // Drops the first, good delivery, so that the list being empty at the end speaks for the bad
    // answers alone.
    delivered.clear();

    // In order: a failed fetch, a body that is no image, a PNG whose header claims a width of
    // 5000, and an empty body.
    const std::optional<std::string> answers[] = {
        std::nullopt,
        std::string("<html><body>404</body></html>"),
        pngOfSize(5000, 32),
        std::string(),
    };
    for (const auto& answer : answers) {
        fetch("https://example.com/favicon.ico", "example.com");
        // Each fetch queues one more request, so the newest one is the one just made.
        fetcher.requests.back().answer(answer);
    }
    EXPECT_TRUE(delivered.empty());
    EXPECT_EQ(cache.imageForHost("example.com"), before);
    EXPECT_EQ(files::read(folder / "example.com.png").value_or(""), pngOfSize(32, 32));
}

TEST_F(FaviconCacheFixture, OnlyWebAndDataAddressesAreFetched)
{
    struct {
        const char* url;
        bool fetched;
    } const cases[] = {
        {"https://example.com/icon.png", true},
        {"HTTP://example.com/icon.png", true},
        {"data:image/png;base64,iVBORw0KGgo=", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com/icon.png", false},
        {"resource:///icon.png", false},
        {"icon.png", false},
        {"", false},
    };
    for (const auto& c : cases) {
        // A refused address must not reach the fetcher at all, so the test watches the queue's
        // length rather than the delivered images.
        size_t before = fetcher.requests.size();
        fetch(c.url, "example.com");
        EXPECT_EQ(fetcher.requests.size() > before, c.fetched) << c.url;
    }
    size_t before = fetcher.requests.size();
    // Two MiB of payload behind a scheme that is otherwise accepted, so it is the size that gets
    // it refused.
    fetch("data:image/png;base64," + std::string(2 * 1024 * 1024, 'A'), "example.com");
    EXPECT_EQ(fetcher.requests.size(), before) << "an oversized data: address is refused";
}

TEST_F(FaviconCacheFixture, ALateAnswerIsDropped)
{
    fetch("https://slow.test/favicon.ico", "slow.test");
    // One second past the limit on the manual clock, so the test need not really wait. The fetcher
    // still answers with a good image, which leaves the lateness as the only ground for dropping
    // it.
    time.advance(FaviconFetchLimits{}.timeoutSeconds + 1);
    fetcher.requests.at(0).answer(pngOfSize(32, 32));
    EXPECT_TRUE(delivered.empty());
    EXPECT_FALSE(cache.imageForHost("slow.test"));
}

TEST_F(FaviconCacheFixture, HostsThatCouldLeaveTheFolderAreRefused)
{
    // The host becomes part of a file name: "../escape" would turn into "escape.png" beside the
    // Favicons folder, which is the path checked at the end.
    for (const char* host : {"../escape", "a/b", ".hidden", "..", "x\ny"}) {
        fetch("https://example.com/favicon.ico", host);
        EXPECT_FALSE(cache.imageForHost(host)) << host;
    }
    // The page address was a valid one each time, so an empty queue shows that the host alone
    // stops the fetch.
    EXPECT_TRUE(fetcher.requests.empty());
    EXPECT_FALSE(std::filesystem::exists(dir / "escape.png"));
}

TEST(ProfileSubfolder, IsMadeInsideTheProfileFolder)
{
    // Must exist before profileSubfolder is called, so that the folder is made under the temporary
    // root and not in the user's own profile.
    test::ScopedProfile profile("Tester");
    auto folder = profileSubfolder("Extensions");
    EXPECT_EQ(folder, profile.profile() / "Extensions");
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}
