/*
 * Sends JSON bodies through answerBridgeMessage and records both ways out of it: the answer to the
 * page and the tracker report to the browser. The send helper collects them in an Outcome together
 * with their order, which the tests then check.
 */
#include "tab/PageBridge.h"

#include <gtest/gtest.h>

using namespace vimek;
using Json = nlohmann::json;

namespace {

struct Outcome {
    std::vector<Page::BridgeAnswer> answers;
    std::vector<std::vector<std::string>> reports;
    // The number of answers already given when each report arrived.
    std::vector<size_t> answeredBefore;
};

// Both callbacks write to a local through references, so this relies on the answer and the report
// arriving before answerBridgeMessage returns.
Outcome send(const Json& body)
{
    Outcome out;
    PageBridgeHandlers handlers;
    handlers.trackers = [&](std::vector<std::string> hosts) {
        out.answeredBefore.push_back(out.answers.size());
        out.reports.push_back(std::move(hosts));
    };
    answerBridgeMessage(body, [&](Page::BridgeAnswer a) { out.answers.push_back(std::move(a)); }, handlers);
    return out;
}

} // namespace

TEST(PageBridge, EveryMessageIsAnsweredOnceAndOnlyProperTrackerReportsArePassedOn)
{
    struct {
        const char* name;
        Json body;
        std::optional<std::string> error;
        bool reported;
    } const cases[] = {
        {"tracker report", {{"t", "trk"}, {"hosts", {"a.test", "b.test"}}}, std::nullopt, true},
        {"empty report", {{"t", "trk"}, {"hosts", Json::array()}}, std::nullopt, true},
        {"hosts missing", {{"t", "trk"}}, std::nullopt, false},
        {"hosts of another type", {{"t", "trk"}, {"hosts", "a.test"}}, std::nullopt, false},
        {"a host that is no text", {{"t", "trk"}, {"hosts", {"a.test", 3}}}, std::nullopt, false},
        {"another kind", {{"t", "zap"}}, std::string("unknown"), false},
        {"no kind", {{"hosts", {"a.test"}}}, std::string("bad message"), false},
        {"kind of another type", {{"t", 1}}, std::string("bad message"), false},
        {"plain text", "trk", std::string("bad message"), false},
    };
    for (const auto& c : cases) {
        auto out = send(c.body);
        ASSERT_EQ(out.answers.size(), 1u) << c.name;
        EXPECT_EQ(out.answers[0].error, c.error) << c.name;
        EXPECT_FALSE(out.answers[0].value) << c.name;
        EXPECT_EQ(out.reports.size(), c.reported ? 1u : 0u) << c.name;
    }
}

TEST(PageBridge, AReportOf250HostsPassesTheFirst200AfterThePageHasItsAnswer)
{
    Json hosts = Json::array();
    for (int i = 0; i < 250; ++i)
        hosts.push_back("h" + std::to_string(i) + ".test");
    auto out = send({{"t", "trk"}, {"hosts", hosts}});
    ASSERT_EQ(out.reports.size(), 1u);
    ASSERT_EQ(out.reports[0].size(), 200u);
    EXPECT_EQ(out.reports[0].front(), "h0.test");
    EXPECT_EQ(out.reports[0].back(), "h199.test");
    // One answer had been given when the report came in, so the page does not wait for the work on
    // the report.
    EXPECT_EQ(out.answeredBefore[0], 1u);
}
