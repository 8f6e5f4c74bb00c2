// A window's answers to its pages' own requests: script dialogs and the dialog gate,
// permission questions and the stored answers, uploads, and new windows.
#include "BrowserFixture.h"
#include "FakePromptPresenter.h"
#include "MainLoop.h"
#include "tab/PageDialogs.h"
#include "tab/SitePermissions.h"

using namespace vimek;
using namespace vimek::test;

namespace {

class PageRequests : public BrowserFixture {
protected:
    PageRequests()
    {
        services.prompts = &prompts;
        // The gate is shared by the whole process. It is reset before and after each test, so that
        // a site silenced in one test, or a dialog shown shortly before, cannot change the prompts
        // of the next.
        PageDialogGate::shared().resetForTesting();
    }
    ~PageRequests() override { PageDialogGate::shared().resetForTesting(); }

    Tab& showing(const std::shared_ptr<Browser>& window, const std::string& url)
    {
        Tab& t = window->openTab(window->makeTab(record(window->activeSpaceID(), url)));
        window->selectTab(t);
        return t;
    }
    static FakePage& fake(Tab& t) { return *static_cast<FakePage*>(t.page()); }

    // A dialog still waiting and one that was cancelled both have ok false and no text, so
    // answered is needed to tell them apart.
    struct DialogAnswer {
        bool answered = false;
        bool ok = false;
        std::optional<std::string> text;
    };
    // Plays the engine opening a script dialog; the answer lands in the returned object.
    std::shared_ptr<DialogAnswer> dialog(Tab& t, ScriptDialogKind kind, std::string message = "Hi", std::string def = "")
    {
        auto out = std::make_shared<DialogAnswer>();
        ScriptDialogRequest r;
        r.kind = kind;
        r.message = std::move(message);
        r.defaultText = std::move(def);
        // The answer may come during emit, as for a silenced site, or much later from
        // prompts.answer. Sharing the result object covers both.
        r.answer = [out](bool ok, std::optional<std::string> text) {
            out->answered = true;
            out->ok = ok;
            out->text = std::move(text);
        };
        fake(t).scriptDialogRequested.emit(r);
        return out;
    }
    // Plays the engine asking for a permission. The inner optional is empty while the user is
    // being asked, and it is filled before this returns when a stored answer or a fixed refusal
    // decides.
    std::shared_ptr<std::optional<bool>> permission(Tab& t, PermissionRequestKind kind)
    {
        auto out = std::make_shared<std::optional<bool>>();
        PermissionRequest r;
        r.kind = kind;
        r.answer = [out](bool allow) { *out = allow; };
        fake(t).permissionRequested.emit(r);
        return out;
    }
    // Reads the raw settings entry by its exact key, "site|kind", without the matching of sites
    // that sitepermissions::lookup does. That lets a test see under which key an answer is kept
    // and whether an old entry is gone. A value that is not a boolean would throw here.
    std::optional<bool> stored(const std::string& key)
    {
        auto all = settings.value("sitePermissions");
        if (!all || !all->contains(key))
            return std::nullopt;
        return (*all)[key].get<bool>();
    }

    FakePromptPresenter prompts;
};

} // namespace

TEST_F(PageRequests, script_dialogs_are_titled_with_the_site_and_answer_the_page)
{
    auto b = open();
    Tab& t = showing(b, "https://www.site.example/a");
    struct Case {
        ScriptDialogKind kind;
        int button;
        std::optional<std::vector<std::string>> typed;
        const char* title;
        bool ok;
        std::optional<std::string> text;
    };
    // Button 0 confirms and button 1 cancels. A confirmed prompt returns its text even when that
    // is empty, so "" and no text are different answers to the page, and a cancelled prompt drops
    // what was typed.
    const Case cases[] = {
        {ScriptDialogKind::Alert, 0, std::nullopt, "site.example says", true, std::nullopt},
        {ScriptDialogKind::Confirm, 0, std::nullopt, "site.example asks", true, std::nullopt},
        {ScriptDialogKind::Confirm, 1, std::nullopt, "site.example asks", false, std::nullopt},
        {ScriptDialogKind::Prompt, 0, std::vector<std::string>{""}, "site.example asks", true, std::string("")},
        {ScriptDialogKind::Prompt, 0, std::vector<std::string>{"typed"}, "site.example asks", true, std::string("typed")},
        {ScriptDialogKind::Prompt, 1, std::vector<std::string>{"typed"}, "site.example asks", false, std::nullopt},
    };
    for (const auto& c : cases) {
        // No time passes between the cases, so without this reset the second one would count as a
        // repeated dialog and carry the toggle that must be absent below.
        PageDialogGate::shared().resetForTesting();
        auto answer = dialog(t, c.kind);
        ASSERT_EQ(prompts.pending(), 1u);
        EXPECT_EQ(prompts.asked.back().promptContent.title, c.title);
        EXPECT_FALSE(prompts.asked.back().promptContent.toggle) << "a site's first dialog is plain";
        EXPECT_EQ(prompts.asked.back().window, b->window());
        EXPECT_FALSE(answer->answered) << "the page waits for the user";
        prompts.answer(c.button, c.typed);
        EXPECT_TRUE(answer->answered);
        EXPECT_EQ(answer->ok, c.ok);
        EXPECT_EQ(answer->text, c.text);
    }

    // A page without a host.
    Tab& blank = showing(b, "about:blank");
    // This alert is left unanswered. It counts as shown all the same, which is why the prompt that
    // follows at once already offers the toggle.
    dialog(blank, ScriptDialogKind::Alert);
    EXPECT_EQ(prompts.asked.back().promptContent.title, "This page says");
    auto def = dialog(blank, ScriptDialogKind::Prompt, "Name?", "Ann");
    EXPECT_EQ(prompts.asked.back().promptContent.fields.at(0).initial, "Ann");
    EXPECT_EQ(prompts.asked.back().promptContent.toggle, std::optional<std::string>("Don't let this page show more dialogs"));
}

TEST_F(PageRequests, a_site_showing_dialogs_within_30_seconds_can_be_silenced_in_every_window)
{
    auto b = open();
    Tab& t = showing(b, "https://noisy.example/");
    dialog(t, ScriptDialogKind::Alert);
    prompts.answer(0);
    // The dialogs come at 0, 40 and 50 seconds. The second is 40 seconds after the first and stays
    // plain, while the third is only 10 seconds after the second and falls inside the 30 seconds.
    time.advance(40);
    dialog(t, ScriptDialogKind::Alert);
    EXPECT_FALSE(prompts.asked.back().promptContent.toggle) << "40 s apart: neither offers silencing";
    prompts.answer(0);
    time.advance(10);
    auto confirm = dialog(t, ScriptDialogKind::Confirm);
    ASSERT_EQ(prompts.asked.back().promptContent.toggle, std::optional<std::string>("Don't let noisy.example show more dialogs"));
    EXPECT_FALSE(prompts.asked.back().promptContent.toggleOn);
    // The tick silences the site from the next dialog on. The dialog that carries it is still
    // answered by its button.
    prompts.answer(0, std::nullopt, true);
    EXPECT_TRUE(confirm->ok) << "the ticked confirm still answers OK";

    // The second window shows another path of the same host, so the silence must be kept by site
    // and outside any one window.
    auto other = open();
    Tab& elsewhere = showing(other, "https://noisy.example/b");
    size_t shown = prompts.asked.size();
    // A silenced dialog still has to be answered, or the page would wait for ever. The alert is
    // simply finished, the confirm gets no, and the prompt gets no text.
    auto alert = dialog(elsewhere, ScriptDialogKind::Alert);
    auto again = dialog(elsewhere, ScriptDialogKind::Confirm);
    auto prompt = dialog(elsewhere, ScriptDialogKind::Prompt);
    EXPECT_EQ(prompts.asked.size(), shown) << "a silenced site shows nothing";
    EXPECT_TRUE(alert->answered);
    EXPECT_TRUE(again->answered);
    EXPECT_FALSE(again->ok);
    EXPECT_TRUE(prompt->answered);
    EXPECT_EQ(prompt->text, std::nullopt);

    // An unticked toggle silences nothing; a dialog that could not be shown answers no.
    Tab& calm = showing(b, "https://calm.example/");
    dialog(calm, ScriptDialogKind::Alert);
    prompts.answer(0);
    // No time has passed since the alert, so this dialog is one that offers the toggle, and
    // leaving it unticked must not silence the site. Button -1 stands for a prompt that could not
    // be shown.
    auto unshown = dialog(calm, ScriptDialogKind::Confirm);
    prompts.answer(-1, std::nullopt, false);
    EXPECT_FALSE(unshown->ok);
    EXPECT_FALSE(PageDialogGate::shared().isSilenced("calm.example"));
}

TEST_F(PageRequests, answers_belong_to_an_origin_and_bare_host_entries_are_its_https_origin)
{
    // Entries from before sites had a scheme and port: a bare host, also as once passed in.
    settings.set("sitePermissions", nlohmann::json{{"www.Old.Example|camera", true}, {"site.example|location", false},
        {"http://127.0.0.1:8101|notifications", true}});
    struct Case {
        const char* site;
        const char* kind;
        std::optional<bool> expected;
    };
    const Case cases[] = {
        {"www.Old.Example", "camera", true},
        {"https://www.old.example/page", "camera", std::nullopt}, // the legacy entry names another host text
        {"WWW.SITE.EXAMPLE", "location", false},
        {"https://site.example/a?b", "location", false},
        {"https://www.site.example:443/", "location", false},
        {"http://site.example/", "location", std::nullopt},    // plain http never shares https's answer
        {"https://site.example:8443/", "location", std::nullopt}, // nor another port
        {"site.example", "microphone", std::nullopt},
        {"http://127.0.0.1:8101/ask", "notifications", true},
        {"http://127.0.0.1:8102/ask", "notifications", std::nullopt},
        {"https://127.0.0.1:8101/ask", "notifications", std::nullopt},
        {"", "notifications", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sitepermissions::lookup(settings, c.site, c.kind), c.expected) << c.site << " " << c.kind;

    // Storing for the https origin replaces the entry it was read from, and nothing is lost.
    Browser::setSitePermission(settings, "www.Old.Example", "camera", false);
    EXPECT_EQ(stored("https://old.example|camera"), std::optional<bool>(false));
    EXPECT_EQ(stored("www.Old.Example|camera"), std::nullopt) << "the legacy entry goes";
    // The http answer goes under a key of its own, so the https entry keeps its false.
    Browser::setSitePermission(settings, "http://site.example/", "location", true);
    EXPECT_EQ(stored("site.example|location"), std::optional<bool>(false)) << "an http answer leaves the https one";
    // An empty answer forgets the stored one. It must also find the old bare-host key, or the next
    // lookup would bring the forgotten answer back.
    Browser::setSitePermission(settings, "https://site.example/", "location", std::nullopt);
    EXPECT_EQ(stored("site.example|location"), std::nullopt);
    EXPECT_EQ(sitepermissions::lookup(settings, "https://site.example/", "location"), std::nullopt);
    EXPECT_EQ(sitepermissions::lookup(settings, "http://site.example/", "location"), std::optional<bool>(true));

    // The stored value is text and not a boolean. Lookup treats it as undecided rather than as a
    // yes or an error.
    settings.set("sitePermissions", nlohmann::json{{"a.example|camera", "yes"}});
    EXPECT_EQ(sitepermissions::lookup(settings, "a.example", "camera"), std::nullopt) << "another shape reads as empty";
}

TEST_F(PageRequests, camera_and_microphone_are_asked_together_and_remembered_apart)
{
    auto b = open();
    Tab& t = showing(b, "http://127.0.0.1:8000/call");

    // camera yes, microphone undecided: the pair is undecided and asked as one.
    Browser::setSitePermission(settings, "http://127.0.0.1:8000", "camera", true);
    auto both = permission(t, PermissionRequestKind::CameraAndMicrophone);
    ASSERT_EQ(prompts.pending(), 1u);
    // This reference points into the presenter's list, so it is used up before another request can
    // add to that list.
    const auto& content = prompts.asked.back().promptContent;
    EXPECT_EQ(content.title, "http://127.0.0.1:8000 wants to use your camera and microphone");
    EXPECT_EQ(content.buttons, (std::vector<std::string>{"Don't Allow", "Allow"}));
    EXPECT_EQ(content.toggle, std::optional<std::string>("Remember for this site"));
    EXPECT_TRUE(content.toggleOn);
    // One answer is stored under two keys, camera and microphone, so a later request for the
    // microphone alone is settled without a prompt.
    prompts.answer(1);
    EXPECT_EQ(*both, std::optional<bool>(true));
    EXPECT_EQ(stored("http://127.0.0.1:8000|camera"), std::optional<bool>(true));
    EXPECT_EQ(stored("http://127.0.0.1:8000|microphone"), std::optional<bool>(true));
    EXPECT_EQ(*permission(t, PermissionRequestKind::Microphone), std::optional<bool>(true)) << "remembered: not asked again";
    EXPECT_EQ(prompts.pending(), 0u);

    // camera no: the pair is no without asking.
    Browser::setSitePermission(settings, "http://127.0.0.1:8000/", "camera", false);
    EXPECT_EQ(*permission(t, PermissionRequestKind::CameraAndMicrophone), std::optional<bool>(false));
    EXPECT_EQ(prompts.pending(), 0u);

    // Unticked: decided once; unshown: denied; nothing stored either way.
    struct Case {
        int button;
        bool checked;
        bool allowed;
    };
    Tab& fresh = showing(b, "https://cam.example/");
    // Allowed but unticked, not shown at all, and refused but unticked. Each round also tests the
    // one before it: had an answer been stored, the next request would be settled without a prompt
    // and the pending count would be 0.
    for (auto c : {Case{1, false, true}, Case{-1, false, false}, Case{0, false, false}}) {
        auto camera = permission(fresh, PermissionRequestKind::Camera);
        ASSERT_EQ(prompts.pending(), 1u);
        EXPECT_EQ(prompts.asked.back().promptContent.title, "cam.example wants to use your camera");
        prompts.answer(c.button, std::nullopt, c.checked);
        EXPECT_EQ(*camera, std::optional<bool>(c.allowed));
        EXPECT_EQ(stored("https://cam.example|camera"), std::nullopt);
    }

    // The engine's own notification requests, and anything else, are refused unasked.
    EXPECT_EQ(*permission(t, PermissionRequestKind::Notifications), std::optional<bool>(false));
    EXPECT_EQ(*permission(t, PermissionRequestKind::Other), std::optional<bool>(false));
    EXPECT_EQ(prompts.pending(), 0u);
    // An empty site is called "This page", and a kind without wording of its own is named by its
    // key.
    EXPECT_EQ(sitepermissions::promptFor("", "midi").title, "This page wants to use your midi");
}

TEST_F(PageRequests, a_download_nobody_asked_for_waits_for_the_user)
{
    auto b = open();
    Tab& t = showing(b, "http://127.0.0.1:8000/frames");
    // A response the engine cannot show becomes a download; whether it may go is asked
    // when the engine announces it, like every other download of the page.
    auto file = [](FakePage& page, const std::string& url, bool mainFrame) {
        NavigationResponse r;
        r.url = url;
        r.mainFrame = mainFrame;
        r.canShowMimeType = false;
        EXPECT_EQ(page.askResponse(r), PolicyVerdict::Download);
        return page.startDownload(url);
    };
    NavigationRequest opened;
    opened.url = "http://127.0.0.1:8000/frames";
    opened.frame = FrameTarget::MainFrame;
    // Tells the window that the main frame was opened at this address. It does not cover the files
    // below, which belong to frames or are started by the page.
    fake(t).askPolicy(opened);
    // The page the user opened may be a file itself; its frames' files are not the user's,
    // nor are those the engine starts itself for the page (a script's click on a link with
    // a download attribute, a blob or data address).
    EXPECT_EQ(file(fake(t), "http://127.0.0.1:8000/get?n=0", false), std::nullopt) << "held for the answer";
    // The answer object is kept here because another download is started before the user replies,
    // and the held one is checked after that.
    auto first = fake(t).lastDownloadAnswer;
    ASSERT_EQ(prompts.pending(), 1u);
    EXPECT_EQ(prompts.asked.back().promptContent.title, "http://127.0.0.1:8000 wants to download several files");
    // While the question is open, a further download is refused at once. It is neither held with
    // the first nor given a second prompt.
    EXPECT_EQ(fake(t).startDownload("blob:http://127.0.0.1:8000/5e1f"), std::optional<bool>(false));
    EXPECT_EQ(prompts.pending(), 1u) << "one question at a time";
    prompts.answer(1);
    EXPECT_EQ(*first, std::optional<bool>(true)) << "the held download goes on";
    EXPECT_EQ(stored("http://127.0.0.1:8000|downloads"), std::optional<bool>(true));
    EXPECT_EQ(fake(t).startDownload("data:text/plain,x"), std::optional<bool>(true)) << "a remembered answer holds";

    // A click starts one download at once; a second soon after asks.
    Tab& other = showing(b, "https://files.example/");
    NavigationRequest click;
    click.url = "https://files.example/a.zip";
    click.userGesture = true;
    fake(other).askPolicy(click);
    EXPECT_EQ(fake(other).startDownload("https://files.example/a.zip"), std::optional<bool>(true));
    // There is a new click this time, but only a second has passed since the download before, so
    // the click alone is not enough and the user is asked.
    fake(other).askPolicy(click);
    time.advance(1);
    EXPECT_EQ(fake(other).startDownload("https://files.example/b.zip"), std::nullopt);
    ASSERT_EQ(prompts.pending(), 1u);
    prompts.answer(0, std::nullopt, false);
    EXPECT_EQ(*fake(other).lastDownloadAnswer, std::optional<bool>(false));
    EXPECT_EQ(stored("https://files.example|downloads"), std::nullopt) << "an unticked answer is not kept";
    // After 10 seconds a click is enough again. Had the unticked no been kept, or the pause not
    // counted, this would be refused or held.
    time.advance(10);
    fake(other).askPolicy(click);
    EXPECT_EQ(file(fake(other), "https://files.example/c.zip", false), std::optional<bool>(true));
    // A site told no gets none by itself, without asking; the user's own click still lets
    // one go, and only one.
    Browser::setSitePermission(settings, "https://files.example/", "downloads", false);
    // The pause comes without a new click, so the stored no alone decides and the download is
    // refused without a prompt.
    time.advance(10);
    EXPECT_EQ(file(fake(other), "https://files.example/d.zip", false), std::optional<bool>(false));
    EXPECT_EQ(prompts.pending(), 0u);
    fake(other).askPolicy(click);
    // One click pays for one download even against a stored no. The first file goes, and the other
    // three are refused without a question.
    for (const char* name : {"e.zip", "e2.zip", "e3.zip", "e4.zip"})
        EXPECT_EQ(fake(other).startDownload(std::string("https://files.example/") + name),
            std::optional<bool>(std::string(name) == "e.zip")) << name;
    EXPECT_EQ(prompts.pending(), 0u);
    // The engine's own menu item that saves the link the menu was opened on is the user's
    // choice, once.
    PageMenuFacts menu;
    menu.link = "https://files.example/m.zip";
    time.advance(10);
    // Opening the menu on a link works like a click for that link's address: the first download of
    // it passes, and the repeat has nothing left to allow it.
    fake(other).contextMenu(menu);
    EXPECT_EQ(fake(other).startDownload("https://files.example/m.zip"), std::optional<bool>(true));
    EXPECT_EQ(fake(other).startDownload("https://files.example/m.zip"), std::optional<bool>(false));
    // Addresses the user opens are theirs, one after another.
    NavigationRequest typed;
    typed.frame = FrameTarget::MainFrame;
    for (const char* name : {"f.zip", "g.zip"}) {
        typed.url = std::string("https://files.example/") + name;
        fake(other).askPolicy(typed);
        EXPECT_EQ(file(fake(other), typed.url, true), std::optional<bool>(true)) << name;
    }
}

TEST_F(PageRequests, autoplay_follows_the_site_at_commit_and_at_once_in_open_pages)
{
    auto b = open();
    Tab& quiet = showing(b, "https://www.quiet.example/");
    Tab& other = showing(b, "https://other.example/");
    // Nothing is stored for the site yet, and autoplay is then allowed. The setting reaches the
    // page when it commits, not when its tab opens.
    fake(quiet).committed.emit();
    EXPECT_EQ(fake(quiet).autoplayAllowed, std::optional<bool>(true));

    Browser::setSitePermission(settings, "Quiet.example", "autoplay", false);
    EXPECT_EQ(fake(quiet).autoplayAllowed, std::optional<bool>(false));
    // The document is already loaded, so the change is also passed to it by a script.
    EXPECT_EQ(fake(quiet).scripts.back(), "window.__vimekNoAutoplay = true");
    EXPECT_EQ(fake(other).autoplayAllowed, std::nullopt) << "another site's page is untouched";
    fake(other).committed.emit();
    // The page commits again to show that the stored no is read anew and not reset to the default.
    fake(quiet).committed.emit();
    EXPECT_EQ(fake(quiet).autoplayAllowed, std::optional<bool>(false));

    size_t scripts = fake(quiet).scripts.size();
    Browser::setSitePermission(settings, "quiet.example", "camera", false);
    EXPECT_EQ(fake(quiet).scripts.size(), scripts) << "other kinds touch no open page";
}

namespace {

// The popup hook is given the page together with its ownership, so it is kept here and stays alive
// until the test ends.
struct Opened {
    std::unique_ptr<Page> page;
    int width = 0;
    int height = 0;
};

} // namespace

TEST_F(PageRequests, new_windows_open_as_sized_popups_or_as_tabs_beside_their_opener)
{
    std::vector<Opened> popups;
    services.openPopupWindow = [&](std::unique_ptr<Page> page, int w, int h) { popups.push_back({std::move(page), w, h}); };
    auto b = open();
    b->addSpace(std::string("Other"));
    Uuid other = b->spaces().back().id;
    Uuid home = b->spaces().front().id;
    b->selectSpace(home);
    Tab& opener = showing(b, "https://www.opener.example/");
    Tab& after = showing(b, "https://after.example/");
    b->selectTab(opener);

    struct Case {
        std::optional<int> width, height;
        int expectedWidth, expectedHeight;
    };
    // Each round gets a new number for its click, because a click that has already opened a window
    // is refused.
    std::uint64_t click = 0;
    // One given side is enough to make a popup, and the missing one takes its default: 400 by
    // nothing becomes 400 by 640, and nothing by 300 becomes 520 by 300.
    for (auto c : {Case{400, std::nullopt, 400, 640}, Case{std::nullopt, 300, 520, 300}}) {
        NewWindowRequest request{"https://opener.example/popup", 0, true, ++click};
        ASSERT_TRUE(fake(opener).allowNewWindow(request));
        // The same click opens no second window, nor does a request without one.
        EXPECT_FALSE(fake(opener).allowNewWindow(request));
        // The number is fresh here, so the missing gesture is the only reason for the refusal.
        EXPECT_FALSE(fake(opener).allowNewWindow(NewWindowRequest{"https://opener.example/popup", 0, false, click + 1}));
        fake(opener).newWindowReady(std::make_unique<FakePage>(), request, NewWindowFeatures{c.width, c.height});
        ASSERT_FALSE(popups.empty());
        EXPECT_EQ(popups.back().width, c.expectedWidth);
        EXPECT_EQ(popups.back().height, c.expectedHeight);
    }
    EXPECT_EQ(b->tabs().size(), 2u) << "popups are no tabs";

    struct TabCase {
        unsigned modifiers;
        bool front;
    };
    // No size is given in these rounds, so the page becomes a tab. A plain request opens in front,
    // Control opens behind the opener, and Control with Shift opens in front again.
    for (auto c : {TabCase{0, true}, TabCase{KeyModifiers::Control, false},
             TabCase{KeyModifiers::Control | KeyModifiers::Shift, true}}) {
        // The round before may have left its new tab in front, which would make the check of the
        // active tab meaningless.
        b->selectTab(opener);
        NewWindowRequest request{"https://opener.example/next", c.modifiers};
        auto page = std::make_unique<FakePage>();
        // Ownership of the page moves into the window on the next line, and its address is all
        // that is left to find the new tab by.
        FakePage* raw = page.get();
        fake(opener).newWindowReady(std::move(page), request, {});
        auto it = std::find_if(b->tabs().begin(), b->tabs().end(), [&](const auto& t) { return t->page() == raw; });
        ASSERT_NE(it, b->tabs().end());
        Tab& made = **it;
        // The opener sits at index 0. Each new tab takes index 1 and pushes the earlier ones back,
        // so the position is the same in every round.
        EXPECT_EQ(b->tabs()[1].get(), &made) << "right after the opener";
        EXPECT_EQ(made.opener, std::optional<Uuid>(opener.id()));
        EXPECT_EQ(made.record().url, "https://opener.example/next");
        EXPECT_EQ(made.record().space, home);
        EXPECT_TRUE(raw->loadedURLs.empty()) << "the engine loads the request itself";
        EXPECT_EQ(b->activeTab() == &made, c.front);
    }
    EXPECT_NE(&after, nullptr);

    // A tab whose page closes itself goes.
    Tab& closing = *b->tabs()[1];
    // The id is copied because the reference to the tab dies with it, and the wait below must
    // still be able to ask for it.
    Uuid closingID = closing.id();
    fake(closing).closeRequested.emit();
    // The signal is still being delivered by the page that the tab owns, so the tab may only go
    // later, from the main loop.
    EXPECT_TRUE(b->tab(closingID)) << "not inside the page's own signal";
    EXPECT_TRUE(runMainLoopUntil([&] { return !b->tab(closingID); }));

    // A site whose popups are blocked gets the toast and nothing opens.
    Browser::setSitePermission(settings, "opener.example", "popups", false);
    EXPECT_FALSE(fake(opener).allowNewWindow(NewWindowRequest{"https://opener.example/x", 0}));
    EXPECT_EQ(b->toast(), std::optional<std::string>("Blocked a pop-up from opener.example. Allow it in the site's settings."));
    (void)other;
}

TEST_F(PageRequests, a_popup_tab_follows_a_routing_rule_only_into_a_space_of_the_same_data)
{
    std::optional<Uuid> target;
    // The rule reads target when a link is routed, so the test can change the destination between
    // two windows.
    services.routeLink = [&](const std::string&, const std::vector<Uuid>&) { return target; };
    auto b = open();
    b->addSpace(std::string("Work"));
    Uuid work = b->spaces().back().id;
    b->addSpace(std::string("Own"));
    Uuid own = b->spaces().back().id;
    // With a separate profile this space keeps its website data apart. The new page already
    // belongs to the opener's data, so it cannot move there.
    b->updateSpace(own, [](Space& s) { s.separateProfile = true; });
    Uuid home = b->spaces().front().id;
    b->selectSpace(home);
    Tab& opener = showing(b, "https://opener.example/");

    auto openOne = [&](Browser& window, Tab& from) -> Tab& {
        auto page = std::make_unique<FakePage>();
        FakePage* raw = page.get();
        fake(from).newWindowReady(std::move(page), NewWindowRequest{"https://routed.example/", 0}, {});
        // The tab is looked up by its page and not by its position, since a routed tab may end up
        // in another space.
        for (const auto& t : window.tabs())
            if (t->page() == raw)
                return *t;
        ADD_FAILURE() << "no tab made";
        return from;
    };
    target = work;
    EXPECT_EQ(openOne(*b, opener).record().space, work);
    EXPECT_EQ(b->toast(), std::optional<std::string>("Air Traffic Control sent it to Work"));
    // Cleared so that the empty toast after the next window shows that no new one was raised.
    b->dismissToast();
    target = own;
    EXPECT_EQ(openOne(*b, opener).record().space, home) << "another website data store: it stays";
    EXPECT_EQ(b->toast(), std::nullopt);

    auto priv = open(Privacy::Private);
    Tab& privateOpener = showing(priv, "https://opener.example/");
    // The target is a space of the private window itself, so different data is no reason to stay.
    // The missing toast is what shows that the rule was not followed.
    target = priv->spaces().front().id;
    EXPECT_EQ(openOne(*priv, privateOpener).record().space, privateOpener.record().space);
    EXPECT_EQ(priv->toast(), std::nullopt) << "private windows never route";
}
