// The answers to the page's notification calls and to the page bridge: every message gets
// exactly one reply, and only the tab's own top frame is served.
#include "BrowserFixture.h"
#include "FakePromptPresenter.h"
#include "tab/PageBridge.h"
#include "tab/PageScripts.h"

using namespace vimek;
using namespace vimek::test;

namespace {

// The count is kept apart from the contents because a reply may carry neither value nor error.
// Such a reply looks just like no reply at all unless the calls are counted, and a second reply
// would otherwise overwrite the first unseen.
struct Reply {
    int count = 0;
    std::optional<nlohmann::json> value;
    std::optional<std::string> error;
};

class PageBridges : public BrowserFixture {
protected:
    PageBridges()
    {
        services.prompts = &prompts;
        services.showNotification = [this](const DesktopNotification& n) { shown.push_back(n); };
    }
    // The hook is set through a free function and so outlives the fixture, while the one set below
    // captures locals of its test by reference. Clearing it here keeps a later test from calling
    // into a stack frame that has ended.
    ~PageBridges() override { pagebridge::setTrackerHook({}); }

    Tab& showing(const std::shared_ptr<Browser>& window, const std::string& url)
    {
        Tab& t = window->openTab(window->makeTab(record(window->activeSpaceID(), url)));
        window->selectTab(t);
        // The fake page is given its address by hand, because post() copies it into each message
        // as the sender's address.
        static_cast<FakePage*>(t.page())->currentURL = url;
        return t;
    }
    static FakePage& fake(Tab& t) { return *static_cast<FakePage*>(t.page()); }

    // Posts `body` to `handler` from the tab's page; the relay's messages carry the page's
    // address unless the body names another.
    std::shared_ptr<Reply> post(Tab& t, const std::string& handler, nlohmann::json body)
    {
        // Only object bodies for the notification handler get an address. A body that is a plain
        // string, or one that brings its own href, goes out as written, which is what the refused
        // cases rely on.
        if (handler == notifyHandlerName && body.is_object() && !body.contains("href"))
            body["href"] = fake(t).currentURL;
        auto reply = std::make_shared<Reply>();
        // The callback shares ownership of the reply, since an answer that waits for the user
        // arrives long after this function has returned.
        fake(t).scriptMessageWithReply.emit(handler, body, [reply](std::optional<nlohmann::json> v, std::optional<std::string> e) {
            ++reply->count;
            reply->value = std::move(v);
            reply->error = std::move(e);
        });
        return reply;
    }
    static std::optional<std::string> errorOf(const std::shared_ptr<Reply>& r) { return r->error; }

    FakePromptPresenter prompts;
    std::vector<DesktopNotification> shown;
};

} // namespace

TEST_F(PageBridges, notification_messages_are_checked_and_answered_once_each)
{
    auto b = open();
    Tab& t = showing(b, "https://www.site.example/page");
    struct Case {
        nlohmann::json body;
        const char* error;
    };
    // The first three bodies have no usable type: one is no object, one lacks "t" and one has a
    // number there. The last two have a good type but an href that differs from the page's
    // address, by its path alone or by not being a string.
    const Case refused[] = {
        {nlohmann::json("show"), "no tab"},
        {nlohmann::json{{"title", "x"}}, "no tab"},
        {nlohmann::json{{"t", 3}}, "no tab"},
        {nlohmann::json{{"t", "show"}, {"href", "https://www.site.example/other"}}, "denied"},
        {nlohmann::json{{"t", "show"}, {"href", 7}}, "denied"},
    };
    for (const auto& c : refused) {
        auto r = post(t, notifyHandlerName, c.body);
        EXPECT_EQ(r->count, 1);
        EXPECT_EQ(r->error, std::optional<std::string>(c.error)) << c.body.dump();
    }

    // The message is well formed, but the site has no permission yet, so showing is refused with
    // an error and no question is put to the user.
    auto undecided = post(t, notifyHandlerName, {{"t", "show"}, {"title", "Hi"}});
    EXPECT_EQ(errorOf(undecided), std::optional<std::string>("not allowed"));
    EXPECT_EQ(errorOf(post(t, notifyHandlerName, {{"t", "dance"}})), std::optional<std::string>("unknown"));

    // Without the user's gesture nothing is asked, and the answer is a quiet no.
    auto unasked = post(t, notifyHandlerName, {{"t", "ask"}});
    EXPECT_EQ(unasked->value, nlohmann::json("denied"));
    EXPECT_EQ(prompts.pending(), 0u);
    EXPECT_EQ(errorOf(post(t, notifyHandlerName, {{"t", "dance"}})), std::optional<std::string>("unknown"));

    time.advance(61);
    auto ask = post(t, notifyHandlerName, {{"t", "ask"}, {"gesture", true}});
    ASSERT_EQ(prompts.pending(), 1u);
    EXPECT_EQ(prompts.asked.back().promptContent.title, "site.example wants to send you notifications");
    EXPECT_EQ(ask->count, 0) << "the page waits for the user";
    // Button 1 is the one that allows. The reply to the page is sent only now, from the prompt's
    // answer.
    prompts.answer(1);
    EXPECT_EQ(ask->value, nlohmann::json("granted"));

    // Only notifications shown count: the questions and unknown messages before leave the
    // site all six of the minute, and the seventh is refused.
    post(t, notifyHandlerName, {{"t", "dance"}});
    post(t, notifyHandlerName, {{"t", "dance"}});
    // All six share the tag "inbox", yet each one uses up a place: replacing an earlier
    // notification does not spare the site its limit of six a minute.
    for (int i = 0; i < 6; ++i) {
        auto r = post(t, notifyHandlerName, {{"t", "show"}, {"title", "Mail"}, {"body", "2 new"}, {"tag", "inbox"}});
        EXPECT_EQ(r->value, nlohmann::json(true));
    }
    EXPECT_EQ(errorOf(post(t, notifyHandlerName, {{"t", "show"}, {"title", "Mail"}})), std::optional<std::string>("too many"));
    ASSERT_EQ(shown.size(), 6u);
    EXPECT_EQ(shown[0].title, "site.example") << "the title is the site's, never the page's";
    // The page's own title becomes the first line of the body, and its text follows after a line
    // break.
    EXPECT_EQ(shown[0].body, "Mail\n2 new");
    EXPECT_EQ(shown[0].id, "site.example-inbox");
    EXPECT_EQ(shown[1].id, shown[0].id) << "one tag replaces its notification";
    EXPECT_EQ(shown[0].tabID, t.id().string());

    time.advance(61);
    auto untagged = post(t, notifyHandlerName, {{"t", "show"}});
    EXPECT_EQ(untagged->value, nlohmann::json(true)) << "a minute later the site may send again";
    EXPECT_EQ(shown.back().title, "site.example");
    // An id built from the site and an empty tag would be the same for every untagged
    // notification, and each would replace the one before.
    EXPECT_NE(shown.back().id, "site.example-");

    auto priv = open(Privacy::Private);
    Tab& privateTab = showing(priv, "https://site.example/");
    // In a normal window a question without a gesture gets the value "denied", as seen above. Here
    // the error "no tab" comes instead, so the private window is turned away before the gesture
    // matters.
    EXPECT_EQ(errorOf(post(privateTab, notifyHandlerName, {{"t", "ask"}})), std::optional<std::string>("no tab"));
}

TEST_F(PageBridges, a_location_question_asks_once_and_the_engine_request_gets_its_answer)
{
    auto b = open();
    Tab& t = showing(b, "http://127.0.0.1:8000/map");
    // Plays the engine's own request for the position. The inner optional stays empty until the
    // request is answered, so comparing it with false right after the call also proves that the
    // answer came at once and did not wait for a prompt.
    auto engineAsks = [&] {
        auto out = std::make_shared<std::optional<bool>>();
        PermissionRequest r;
        r.kind = PermissionRequestKind::Location;
        r.answer = [out](bool allow) { *out = allow; };
        fake(t).permissionRequested.emit(r);
        return out;
    };
    EXPECT_EQ(*engineAsks(), std::optional<bool>(false)) << "no question was asked: no position";

    // Only the location is asked this way, and only after the user's gesture.
    struct Case {
        nlohmann::json body;
    };
    // In turn: a kind other than location, no kind, no gesture, and a gesture that is the text
    // "yes" rather than true. Each must get a quiet "denied" without a prompt.
    const Case quiet[] = {
        {{{"t", "perm"}, {"what", "camera"}, {"gesture", true}}},
        {{{"t", "perm"}, {"gesture", true}}},
        {{{"t", "perm"}, {"what", "location"}}},
        {{{"t", "perm"}, {"what", "location"}, {"gesture", "yes"}}},
    };
    for (const auto& c : quiet) {
        auto r = post(t, notifyHandlerName, c.body);
        EXPECT_EQ(r->value, nlohmann::json("denied")) << c.body.dump();
        EXPECT_EQ(prompts.pending(), 0u) << c.body.dump();
    }
    auto perm = post(t, notifyHandlerName, {{"t", "perm"}, {"what", "location"}, {"gesture", true}});
    ASSERT_EQ(prompts.pending(), 1u);
    EXPECT_EQ(prompts.asked.back().promptContent.title, "http://127.0.0.1:8000 wants to know your location");
    // The last argument leaves the remember toggle unticked, so the yes holds for the page now
    // shown and not for the site. The check after the next commit depends on that.
    prompts.answer(1, std::nullopt, false);
    EXPECT_EQ(perm->value, nlohmann::json("granted"));
    EXPECT_EQ(*engineAsks(), std::optional<bool>(true));
    EXPECT_EQ(prompts.pending(), 0u) << "the engine's own request is never asked again";

    // A commit means that a new document has replaced the old one, and the yes given to the old
    // one ends with it.
    fake(t).committed.emit();
    EXPECT_EQ(*engineAsks(), std::optional<bool>(false)) << "a new page starts unanswered";

    // The page world's handler refuses unasked: no frame asks in the site's name there.
    auto pageWorld = post(t, pageBridgeHandlerName, {{"t", "perm"}, {"what", "location"}});
    EXPECT_EQ(pageWorld->value, nlohmann::json("denied"));
    EXPECT_EQ(prompts.pending(), 0u);
}

TEST_F(PageBridges, the_page_bridge_answers_every_message_and_hands_tracker_reports_on)
{
    auto b = open();
    Tab& t = showing(b, "https://news.example/");
    std::vector<std::size_t> batches;
    std::shared_ptr<Reply> pending;
    // The hook captures pending by reference and reads it when it runs, so the reply assigned
    // further down is the one it checks.
    pagebridge::setTrackerHook([&](Tab* tab, const std::vector<std::string>& hosts) {
        EXPECT_EQ(tab, &t);
        EXPECT_EQ(pending->count, 1) << "the page has its answer before anything is recorded";
        EXPECT_EQ(hosts.front(), "h0.example");
        batches.push_back(hosts.size());
    });
    nlohmann::json hosts = nlohmann::json::array();
    // 250 hosts are more than one report may pass on. The hook gets a single batch of 200, and as
    // its first host is h0.example, the front of the list is what is kept.
    for (int i = 0; i < 250; ++i)
        hosts.push_back("h" + std::to_string(i) + ".example");
    // post() is of no use here, because it hands its reply back only after the message has been
    // handled, while the hook runs during the handling and must already see that reply.
    pending = std::make_shared<Reply>();
    fake(t).scriptMessageWithReply.emit(pageBridgeHandlerName, nlohmann::json{{"t", "trk"}, {"hosts", hosts}},
        [&](std::optional<nlohmann::json> v, std::optional<std::string> e) {
            ++pending->count;
            pending->value = v;
            pending->error = e;
        });
    EXPECT_EQ(batches, std::vector<std::size_t>{200});
    EXPECT_EQ(pending->value, std::nullopt);
    EXPECT_EQ(pending->error, std::nullopt);

    struct Case {
        nlohmann::json body;
        std::optional<std::string> error;
    };
    // The first two have no type and count as bad messages, and the third has a type that is not
    // known. The last two are tracker reports whose hosts are no list, or a list with a number in
    // it: they are answered without an error but never reach the hook.
    const Case cases[] = {
        {nlohmann::json("trk"), "bad message"},
        {nlohmann::json{{"hosts", nlohmann::json::array()}}, "bad message"},
        {nlohmann::json{{"t", "other"}}, "unknown"},
        {nlohmann::json{{"t", "trk"}, {"hosts", "a.example"}}, std::nullopt},
        {nlohmann::json{{"t", "trk"}, {"hosts", nlohmann::json::array({"a.example", 3})}}, std::nullopt},
    };
    for (const auto& c : cases) {
        auto r = post(t, pageBridgeHandlerName, c.body);
        EXPECT_EQ(r->count, 1);
        EXPECT_EQ(r->error, c.error) << c.body.dump();
    }
    EXPECT_EQ(batches.size(), 1u) << "reports that are no list of hosts are dropped";
}
