#pragma once

#include "tab/NavigationPolicy.h"
#include "tab/Page.h"
#include "platform/Date.h"

#include <sigc++/connection.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace vimek {

class Tab;
class TabHost;

// A tab's answers to its page: the navigation policy, commits, finished loads, failures
// before commit, the end of the web content process and the messages of the page scripts.
// The tab owns it and attaches it to every page it gets.
class TabNavigation {
public:
    explicit TabNavigation(Tab& tab);
    ~TabNavigation();
    TabNavigation(const TabNavigation&) = delete;
    TabNavigation& operator=(const TabNavigation&) = delete;

    void attach(Page& page);
    void detach();

    // The browser turned typed text without a scheme into this https address. Only such an
    // address may fall back to plain http, once, when it cannot be reached.
    void noteUpgradedToHttps(const std::string& url);
    // Whether the typed text named no scheme and `url`, made from it, is https.
    static bool isUpgradeOf(const std::string& typed, const std::string& url);

    // The link of the page's last context-menu click; none on plain text.
    const std::optional<std::string>& contextLink() const { return m_contextLink; }

    // The events, public so that tests and the engine adapter can name them.
    void decideNavigation(const NavigationRequest& request, Page::PolicyReply reply);
    PolicyVerdict decideResponse(const NavigationResponse& response);
    void commitNavigation();
    void finishNavigation();
    void failBeforeCommit(const PageLoadError& error);
    void contentProcessEnded();
    void answerSignIn(const SignInChallenge& challenge);
    std::vector<PageMenuEntry> buildContextMenu(const PageMenuFacts& facts);
    void runContextMenuEntry(const PageMenuEntry& entry);
    bool pageTakesKey(unsigned modifiers, const std::string& key);
    void receiveScriptMessage(const std::string& handler, const nlohmann::json& body);
    void receiveMessageWithReply(const std::string& handler, const nlohmann::json& body, const Page::ScriptReply& reply);
    void answerScriptDialog(const ScriptDialogRequest& request);
    void answerFileChooser(const FileChooserRequest& request);
    void answerPermission(const PermissionRequest& request);
    bool allowNewWindow(const NewWindowRequest& request);
    void openNewWindow(std::unique_ptr<Page> page, const NewWindowRequest& request, const NewWindowFeatures& features);

    static constexpr double recentCrashWindow = 60;
    static constexpr double downloadSpacing = 5;

private:
    std::shared_ptr<TabHost> host() const;
    // The address of the page shown now, which decides what its links may open.
    std::string pageAddress() const;
    void didFinishLoad();
    // The site's stored settings for the page that committed or finished loading; each
    // runs only while the tab has its host and its page (TabSiteSettings.cpp).
    void applySiteZoom(const std::string& site);
    void applySitePermissions(const std::string& url);
    void applyBoosts(const std::string& site, bool finished);
    void applySiteRules(const std::string& site);
    // The history visit of the finished page and the title it gives itself later, and the
    // site icon (TabVisits.cpp).
    void recordVisit();
    void titleChanged();
    void fetchIcon();
    void showRestrictedPortError(const std::string& url);
    // Asks whether to hand a link to the application for its scheme (TabOpenInApp.cpp).
    void askToOpenInApp(const NavigationDecision& decision);
    // The one gate of every download the page starts (TabDownloadGate.cpp): one the
    // user's gesture started goes ahead, as does any of a site allowed to download; another
    // (no gesture, or a second within `downloadSpacing` seconds) asks first, and a site
    // told no gets none.
    void admitDownload(const DownloadStart& start, Page::DownloadReply reply);

    Tab& m_tab;
    Page* m_page = nullptr;
    std::vector<sigc::connection> m_connections;
    NavigationPolicy m_policy;
    std::set<std::string> m_upgradedToHttps;
    std::optional<std::string> m_contextLink;
    // The error page is showing (from its load until its own load finished): it is not a
    // visit and has no icon.
    bool m_errorPageLoading = false;
    // The address of the visit recorded for the page shown now, until the next page
    // commits: a title the page gives itself later still reaches that visit.
    std::optional<std::string> m_visitURL;
    // The user's last answer to this page's location question; the engine's own request
    // that follows it is answered with it, never asked again.
    std::optional<bool> m_locationAnswer;
    // The last navigation the user's gesture started, the last page the user opened, and
    // the last download this page began.
    std::optional<Date> m_gestureAt;
    std::optional<Date> m_openedAt;
    // The address the user opened last and where its redirects led.
    std::vector<std::string> m_openedChain;
    // The origin of the page last committed, whose icon the tab may show.
    std::string m_committedOrigin;
    // The user's gesture that last opened a window: each gesture opens one at most.
    std::optional<std::uint64_t> m_popupGesture;
    std::optional<Date> m_downloadAt;
    bool m_askingToDownload = false;
    // The link and image addresses under the pointer when the page's menu last opened.
    std::vector<std::string> m_menuAddresses;
    // The last response of the page itself that became a download: the address the user
    // opened may turn out to be a file, which is then theirs.
    std::optional<std::string> m_mainFrameFile;
    // Answers that arrive after the tab let its page go are dropped.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

} // namespace vimek
