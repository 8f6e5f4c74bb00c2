/*
 * Checks the words, buttons and menu entries chosen for a download from plain values, with no
 * window and no running engine. The current time is passed in as a fixed number, so the clock has
 * no part in the results. The summary for the ring takes the items and a callback that looks up
 * progress by id, so items without known progress can be tried too.
 */
#include "downloads/DownloadTexts.h"
#include "ui/RelativeDate.h"

#include <gtest/gtest.h>

#include <glib.h>

#include <map>

using namespace vimek;

namespace {

// Formats the expected size with GLib itself, because its separators and unit names depend on the
// locale. The C string is copied before it is freed.
std::string size(std::uint64_t bytes)
{
    gchar* text = g_format_size(bytes);
    std::string out = text;
    g_free(text);
    return out;
}

TEST(DownloadTexts, SizeLineWithAndWithoutATotal)
{
    // A total of 0 means that the length is unknown, so neither a total nor a percentage is shown.
    EXPECT_EQ(downloadSizeText({1500000, 0}), size(1500000));
    // 49.9 percent is cut to 49, not rounded to 50.
    EXPECT_EQ(downloadSizeText({499, 1000}), size(499) + " of " + size(1000) + " \u00B7 49%");
    EXPECT_EQ(downloadSizeText({0, 1000}), size(0) + " of " + size(1000) + " \u00B7 0%");
    EXPECT_EQ(downloadSizeText({1000, 1000}), size(1000) + " of " + size(1000) + " \u00B7 100%");
}

// One item is changed step by step, so earlier values stay in place. The note set for the failed
// state is still there when the item is cancelled, and must not show.
TEST(DownloadTexts, StatusLineByState)
{
    Date now{100000};
    DownloadItem item;
    item.date = Date{100000 - 3 * 3600};
    item.state = DownloadState::Done;
    item.source = "https://files.example/a.zip";
    EXPECT_EQ(downloadStatusLine(item, true, now), "files.example \u00B7 3 hours ago");
    // The flag tells whether the file is still there. When it is not, that message replaces both
    // the host and the age.
    EXPECT_EQ(downloadStatusLine(item, false, now), "Moved or deleted");
    item.source.reset();
    EXPECT_EQ(downloadStatusLine(item, true, now), "Downloaded \u00B7 3 hours ago");
    item.state = DownloadState::Failed;
    EXPECT_EQ(downloadStatusLine(item, true, now), "Failed");
    item.note = "Interrupted";
    EXPECT_EQ(downloadStatusLine(item, true, now), "Failed \u00B7 Interrupted");
    item.state = DownloadState::Cancelled;
    EXPECT_EQ(downloadStatusLine(item, true, now), "Cancelled");
    item.state = DownloadState::Running;
    EXPECT_EQ(downloadStatusLine(item, true, now), "");
}

TEST(DownloadTexts, RelativeDates)
{
    // 400 days are 34560000 seconds, more than this value, so the oldest date is negative. Only
    // the difference between the two dates matters.
    Date now{10000000};
    struct Case {
        double ago;
        const char* text;
    } cases[] = {
        {0, "now"}, {45, "45 seconds ago"}, {60, "1 minute ago"}, {125, "2 minutes ago"}, {3600, "1 hour ago"},
        {86400 + 10, "yesterday"}, {3 * 86400, "3 days ago"}, {8 * 86400, "last week"}, {40 * 86400, "last month"},
        {400 * 86400, "last year"}, {-7200, "in 2 hours"},
    };
    // Ages are cut down to whole units: 125 seconds are 2 minutes, and 8 days are one week, worded
    // as "last week". A negative age lies in the future.
    for (const auto& c : cases)
        EXPECT_EQ(relativeDateText(Date{now.seconds - c.ago}, now), c.text) << c.ago;
}

TEST(DownloadTexts, ButtonAndMenuByState)
{
    EXPECT_EQ(downloadRowAction(DownloadState::Done), DownloadRowAction::ShowInFolder);
    EXPECT_EQ(downloadRowAction(DownloadState::Running), DownloadRowAction::Cancel);
    EXPECT_EQ(downloadRowAction(DownloadState::Failed), DownloadRowAction::Retry);
    EXPECT_EQ(downloadRowAction(DownloadState::Cancelled), DownloadRowAction::Retry);
    EXPECT_EQ(downloadRowActionTooltip(DownloadRowAction::Retry), "Try again");

    using E = DownloadMenuEntry;
    // Entries are compared in order. A link can be copied only when there is a source, yet trying
    // again is offered without one, and removing comes last in each case.
    struct Case {
        DownloadState state;
        bool source;
        std::vector<E> entries;
    } cases[] = {
        {DownloadState::Running, false, {E::Remove}},
        {DownloadState::Running, true, {E::CopyLink, E::Remove}},
        {DownloadState::Done, true, {E::Open, E::ShowInFolder, E::CopyLink, E::Remove}},
        {DownloadState::Failed, false, {E::TryAgain, E::Remove}},
        {DownloadState::Cancelled, true, {E::TryAgain, E::CopyLink, E::Remove}},
    };
    for (const auto& c : cases) {
        DownloadItem item;
        item.state = c.state;
        if (c.source)
            item.source = "http://127.0.0.1/x";
        EXPECT_EQ(downloadMenuEntries(item), c.entries) << downloadStateName(c.state);
    }
}

TEST(DownloadTexts, RingCountsRunningItemsAndCutsThePercentage)
{
    // Each item gets its own random id, since progress is looked up by id.
    auto items = [](std::vector<DownloadState> states) {
        std::vector<DownloadItem> out;
        for (auto s : states) {
            DownloadItem i;
            i.id = Uuid::random();
            i.state = s;
            out.push_back(i);
        }
        return out;
    };
    auto one = items({DownloadState::Running});
    auto ring = downloadsRing(one, [](const Uuid&) { return DownloadProgress{0, 100}; });
    EXPECT_EQ(ring.tooltip(), "1 downloading \u00B7 0%");

    // The third running item has no progress and counts as zero: (50 + 50 + 0) / 3 is cut to 33.
    // The finished item is left out of both the count and the average.
    auto three = items({DownloadState::Running, DownloadState::Running, DownloadState::Running, DownloadState::Done});
    std::map<Uuid, DownloadProgress> progress{{three[0].id, {50, 100}}, {three[1].id, {50, 100}}};
    ring = downloadsRing(three, [&](const Uuid& id) -> std::optional<DownloadProgress> {
        auto it = progress.find(id);
        return it == progress.end() ? std::nullopt : std::optional(it->second);
    });
    EXPECT_EQ(ring.tooltip(), "3 downloading \u00B7 33%");

    // 99.9 percent is cut to 99, so the ring does not claim 100 while bytes are still to come.
    ring = downloadsRing(one, [](const Uuid&) { return DownloadProgress{999, 1000}; });
    EXPECT_EQ(ring.tooltip(), "1 downloading \u00B7 99%");

    // With nothing running there is no ring, whatever the other states are.
    auto idle = items({DownloadState::Done, DownloadState::Failed, DownloadState::Cancelled});
    EXPECT_FALSE(downloadsRing(idle, [](const Uuid&) { return DownloadProgress{}; }).shown());
}

} // namespace
