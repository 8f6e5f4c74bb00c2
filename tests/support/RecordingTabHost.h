/*
 * Stands in for a browser window behind the TabHost interface, so a test can drive a tab and then
 * read back what the tab asked for. Calls that only report something append to a vector or raise a
 * counter, while calls that ask something are answered from fields the test sets beforehand. Those
 * answers are given before the call returns, so the fields must be set before the tab acts.
 * Function fields left empty have a fallback: no page, no scripts, a cancelled upload. Recorded
 * entries pile up until the test clears them.
 */
#pragma once

// A window for tabs under test: it makes pages with a given function, keeps its own
// settings and clock, and records what the tabs' navigation asked of it.

#include "platform/ManualTimeSource.h"
#include "platform/Settings.h"
#include "tab/Tab.h"
#include "tab/TabHost.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vimek::test {

class RecordingTabHost : public TabHost {
public:
    // The `clock` handed to `settings` is the constructor's parameter, not the member, so it is
    // usable although `settings` is initialised before the member.
    RecordingTabHost(const std::filesystem::path& settingsFile, TimeSource& clock)
        : settings(settingsFile, clock)
        , clock(clock)
    {
    }

    struct Opened {
        std::string url;
        TabFocus focus;
        // A plain address for comparing with the tab that asked; it dangles once that tab is
        // destroyed.
        const Tab* from;
    };

    Settings settings;
    // Held by reference, so the test's clock must outlive the host.
    TimeSource& clock;
    // While this is empty, makePage returns null and a tab gets no page.
    std::function<std::unique_ptr<Page>()> pages;
    // Compared by address; while null, no tab counts as the current one.
    const Tab* current = nullptr;
    bool privateWindow = false;
    int saves = 0;
    std::vector<std::string> peeks;
    std::vector<Opened> opened;
    std::vector<std::pair<std::string, std::string>> visits;
    std::vector<std::string> launched;
    std::vector<OpenInAppQuestion> questions;
    // Given to each question until the test changes it, not just to the next one.
    OpenInAppAnswer nextAnswer;
    // Returned for whatever scheme is asked about; set it to nullopt to play a system without a
    // matching application.
    std::optional<std::string> schemeApplication = std::string("Mail");
    // Icon fetches asked for: the host and the address the page named.
    std::vector<std::pair<std::string, std::string>> iconFetches;
    int unsupportedReports = 0;

    int trims = 0;
    // The boost scripts a site's pages get; empty: none.
    std::function<std::vector<std::string>(const std::string& host, bool finished)> boosts;
    std::vector<std::string> boostScripts(const std::string& host, bool finished) override
    {
        return boosts ? boosts(host, finished) : std::vector<std::string>{};
    }
    // Permission questions asked (host, kind), each answered with `permissionAnswer`.
    std::vector<std::pair<std::string, std::string>> permissionAsks;
    bool permissionAnswer = false;
    void askSitePermission(const std::string& host, const std::string& kind, std::function<void(bool)> done) override
    {
        // Recorded before answering, so a `done` that looks at the list already finds its own
        // question there.
        permissionAsks.emplace_back(host, kind);
        done(permissionAnswer);
    }
    void scheduleSave() override { ++saves; }
    void scheduleTrim() override { ++trims; }
    std::unique_ptr<Page> makePage(const Uuid&) override { return pages ? pages() : nullptr; }
    bool isCurrentTab(const Tab& tab) const override { return current == &tab; }
    TimeSource& time() override { return clock; }

    Settings& tabSettings() override { return settings; }
    bool isPrivateWindow() const override { return privateWindow; }
    void openPeek(const std::string& url) override { peeks.push_back(url); }
    void openLinkInNewTab(Tab& from, const std::string& url, TabFocus focus) override
    {
        opened.push_back({url, focus, &from});
    }
    void recordVisit(const std::string& url, const std::string& title) override { visits.emplace_back(url, title); }
    void fetchSiteIcon(const std::string& host, const std::string& url, std::function<void(FaviconImagePtr)>) override
    {
        // The completion is dropped without being called, so a tab gets no icon through this host.
        iconFetches.emplace_back(host, url);
    }
    void pageReportsUnsupportedBrowser(Tab&) override { ++unsupportedReports; }
    // The hosts pages reported, and the commits, as the privacy report gets them.
    std::function<void(Tab&, const std::vector<std::string>&)> hostsReported;
    std::function<void(Tab&)> committed;
    void pageReportsHosts(Tab& tab, const std::vector<std::string>& hosts) override
    {
        if (hostsReported)
            hostsReported(tab, hosts);
    }
    void pageCommitted(Tab& tab) override
    {
        if (committed)
            committed(tab);
    }
    std::optional<std::string> applicationNameForScheme(const std::string&) override { return schemeApplication; }
    void openExternally(const std::string& url) override { launched.push_back(url); }
    std::vector<std::string> signInHosts;
    std::vector<SignInConnection> signInConnections;
    std::optional<std::pair<std::string, std::string>> signInAnswer;
    void askSignInCredentials(const std::string& host, SignInConnection connection, SignInAnswer answer) override
    {
        // Host and connection are pushed together, so equal indexes in the two vectors belong to
        // the same question.
        signInHosts.push_back(host);
        signInConnections.push_back(connection);
        answer(signInAnswer);
    }
    void askOpenInApp(const OpenInAppQuestion& q, std::function<void(OpenInAppAnswer)> answer) override
    {
        questions.push_back(q);
        answer(nextAnswer);
    }
    // The window's file chooser for uploads; empty: uploads are cancelled.
    std::function<void(UploadPick, std::function<void(std::optional<std::vector<std::string>>)>)> files;
    void chooseFiles(UploadPick pick, std::function<void(std::optional<std::vector<std::string>>)> answer) override
    {
        if (files)
            files(pick, std::move(answer));
        else
            answer(std::nullopt);
    }
};

} // namespace vimek::test
