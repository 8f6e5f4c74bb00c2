/*
 * Builds the privacy report's GTK view over seeded settings and reads the result back from the
 * widget tree. A test stores day counts, calls makeReport() and hands the report to a view; the
 * helpers then collect label texts and find the Clear button by walking the children, so the tests
 * need no access to the view's inner widgets.
 */
#include "../../../ui/gtk/GtkTestSupport.h"
#include "TempDir.h"

#include "platform/ManualTimeSource.h"
#include "platform/Settings.h"
#include "sitetools/privacy/gtk/PrivacyReportView.h"

#include <gtkmm/label.h>

#include <gtest/gtest.h>

using namespace vimek;
using namespace vimek::gtk;

namespace {

// Every label text under `root`, in tree order.
void labels(Gtk::Widget& root, std::vector<std::string>& out)
{
    if (auto* label = dynamic_cast<Gtk::Label*>(&root))
        out.push_back(label->get_text());
    for (auto* child = root.get_first_child(); child; child = child->get_next_sibling())
        labels(*child, out);
}

// Depth-first search by button text; null when no button says Clear, which the first test asserts
// against before it dereferences the result.
Gtk::Button* clearButton(Gtk::Widget& root)
{
    if (auto* button = dynamic_cast<Gtk::Button*>(&root); button && button->get_label() == "Clear")
        return button;
    for (auto* child = root.get_first_child(); child; child = child->get_next_sibling())
        if (auto* found = clearButton(*child))
            return found;
    return nullptr;
}

struct PrivacyReportViewTest : ::testing::Test {
    PrivacyReportViewTest() { test::ensureGtk(); }
    std::vector<std::string> texts(Gtk::Widget& view)
    {
        std::vector<std::string> out;
        labels(view, out);
        return out;
    }
    size_t count(const std::vector<std::string>& all, const std::string& text)
    {
        return std::count(all.begin(), all.end(), text);
    }

    test::TempDir dir;
    ManualTimeSource time{Date::fromUnix(1781092800.0)}; // 2026-06-10, midday UTC
    Settings settings{dir / "settings.json", time};
    TrackerHosts none;
    // Made by the test body, after the setting is seeded. As a fixture member it outlives the view
    // on the test's stack, which is built from a reference to it.
    std::unique_ptr<PrivacyReport> report;
    void makeReport()
    {
        report = std::make_unique<PrivacyReport>(settings, time, [this]() -> const TrackerHosts& { return none; },
            LocalDays("UTC"));
    }
};

} // namespace

TEST_F(PrivacyReportViewTest, AnEmptyReportSaysSoAndCannotBeCleared)
{
    // Counts older than the week are still held, but not shown.
    settings.set("privacyReport", nlohmann::json::parse(R"({"2026-05-20": {"sites": {"old.test": 5}, "trackers": {"t.test": 5}}})"));
    makeReport();
    PrivacyReportView view(*report);
    auto all = texts(view);
    EXPECT_EQ(count(all, "0"), 1u);
    EXPECT_EQ(count(all, "trackers stopped in the last 7 days"), 1u);
    // Two, because the site list and the tracker list each show the text when empty.
    EXPECT_EQ(count(all, "Nothing yet. Browse a bit."), 2u);
    ASSERT_TRUE(clearButton(view));
    EXPECT_FALSE(clearButton(view)->get_sensitive());
}

TEST_F(PrivacyReportViewTest, OnlyTheSixHighestAreListedAndClearShowsTheEmptyReportAtOnce)
{
    nlohmann::json sites = nlohmann::json::object();
    // Counts 1 to 8 sum to 36, the same as the tracker's count, so 36 appears twice. The six
    // highest are site8 down to site3.
    for (int i = 1; i <= 8; ++i)
        sites["site" + std::to_string(i) + ".test"] = i;
    settings.set("privacyReport", nlohmann::json::object({{"2026-06-10", {{"sites", sites}, {"trackers", {{"t.test", 36}}}}}}));
    makeReport();
    PrivacyReportView view(*report);
    auto all = texts(view);
    EXPECT_EQ(count(all, "36"), 2u) << "the total and the one tracker";
    EXPECT_EQ(count(all, "site8.test"), 1u);
    EXPECT_EQ(count(all, "site3.test"), 1u);
    EXPECT_EQ(count(all, "site2.test"), 0u);
    EXPECT_EQ(count(all, "site1.test"), 0u);

    ASSERT_TRUE(clearButton(view)->get_sensitive());
    // The signal runs its handlers before this call returns, so the texts are read again without
    // running the main loop.
    g_signal_emit_by_name(clearButton(view)->gobj(), "clicked");
    all = texts(view);
    EXPECT_EQ(count(all, "0"), 1u);
    EXPECT_EQ(count(all, "Nothing yet. Browse a bit."), 2u);
    EXPECT_FALSE(clearButton(view)->get_sensitive());
}
