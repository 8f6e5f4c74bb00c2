// One tool call of the model: the dispatch, and the tools about plans, questions, tabs,
// addresses and reading the page.
#include "agent/AgentDecisions.h"
#include "agent/AgentRun.h"
#include "agent/AgentSpace.h"
#include "model/Browser.h"
#include "platform/HostNames.h"
#include "platform/Settings.h"
#include "tab/Tab.h"
#include "tab/TypedText.h"

#include <glib.h>

#include <algorithm>

namespace vimek {

namespace {

struct WebAddress {
    std::string url;
    std::string host; // the host, or the text as given when it has none
};

// The address `text` stands for, when it is an http or https one.
std::optional<WebAddress> webAddress(const std::string& text)
{
    // urlForInput turns typed text into a full address first, so the scheme check below applies to
    // the address that would really be opened, not to the raw text.
    auto url = urlForInput(text);
    if (!url)
        return std::nullopt;
    GUri* uri = g_uri_parse(url->c_str(), G_URI_FLAGS_NONE, nullptr);
    if (!uri)
        return std::nullopt;
    const std::string scheme = g_uri_get_scheme(uri) ? g_uri_get_scheme(uri) : "";
    const char* host = g_uri_get_host(uri);
    // The scheme and host pointers belong to the GUri, so both are copied into strings before it
    // is released.
    WebAddress address {*url, host && *host ? host : text};
    g_uri_unref(uri);
    if (scheme != "http" && scheme != "https")
        return std::nullopt;
    return address;
}

// Gives an empty string when there is no tab, so callers can compare sites or build a sentence
// without a null check.
std::string siteOf(const Tab* tab)
{
    return tab ? displayHost(tab->record().url) : std::string();
}

// Keeps the model from getting a blank answer when a tool succeeds without any text.
ToolOutcome doneWhenEmpty(ToolOutcome outcome)
{
    if (outcome.content.empty())
        outcome.content = "Done.";
    return outcome;
}

constexpr const char* onlyWeb = "Only http and https addresses can be opened.";

} // namespace

// Prepares a call before dispatch. Tools in the first group work without a current tab. The others
// need one, and they get its id, the element ref, the site and a wrapped done.
void AgentRun::act(const std::string& name, const json::Json& arguments, Done done)
{
    if (!window()) {
        done(ToolOutcome::text("The window closed."));
        return;
    }
    Call call;
    call.rest = arguments.is_object() ? arguments : json::Json::object();
    // The reason is shown with the step and isn't an argument of the tool, so it is taken out
    // before the rest can reach the executor.
    if (auto it = call.rest.find("why"); it != call.rest.end()) {
        call.why = *it;
        call.rest.erase(it);
    }
    // These five return before tab_id is overwritten below. switch_tab depends on that, since its
    // tab_id is the model's choice of tab.
    if (name == "plan" || name == "ask_user" || name == "list_tabs" || name == "open_tab" || name == "switch_tab") {
        call.done = std::move(done);
        dispatch(name, std::move(call));
        return;
    }
    Tab* t = tab();
    if (!t) {
        done(ToolOutcome::text("No tab is open. Use open_tab first."));
        return;
    }
    // Replaces any tab_id the model sent, which binds page tools to the run's own current tab.
    // Reaching another tab takes switch_tab and its checks.
    call.rest["tab_id"] = t->id().string();
    call.ref = textArgument(call.rest, "ref");
    // Taken before the tool runs, so navigateTool compares the new address with the site the call
    // started from.
    call.site = siteOf(t);
    // Every tab-bound tool ends by taking the highlight away and noting the page.
    auto self = shared_from_this();
    // Handlers must finish through call.done on each path, refusals included; otherwise
    // endTabAction is skipped and the model gets no answer.
    call.done = [self, done = std::move(done)](ToolOutcome outcome) {
        self->endTabAction();
        done(std::move(outcome));
    };
    dispatch(name, std::move(call));
}

// Each branch hands the call over by move, and the handler then owns the duty to answer. An
// unknown name still passes through act's tab check, so it is answered here only when a tab is
// open.
void AgentRun::dispatch(const std::string& name, Call call)
{
    if (name == "plan")
        return planTool(std::move(call));
    if (name == "ask_user")
        return askUserTool(std::move(call));
    if (name == "list_tabs") {
        addStep("square.on.square", "Look at your tabs", call.why);
        return callTool("list_tabs", call.rest, std::move(call.done));
    }
    if (name == "open_tab")
        return openTabTool(std::move(call));
    if (name == "switch_tab")
        return switchTabTool(std::move(call));
    // Both names share one handler; the flag tells it whether the click is by coordinates or by
    // element.
    if (name == "click" || name == "click_at")
        return clickTool(name == "click_at", std::move(call));
    if (name == "type")
        return typeTool(std::move(call));
    if (name == "select_option")
        return selectTool(std::move(call));
    if (name == "press_key")
        return pressKeyTool(std::move(call));
    if (name == "navigate")
        return navigateTool(std::move(call));
    if (name == "snapshot" || name == "screenshot" || name == "read_page" || name == "scroll" || name == "back"
        || name == "wait_for")
        return pageTool(name, std::move(call));
    call.done(ToolOutcome::text("Unknown tool."));
}

// The first plan is taken without asking. Once m_plan holds steps, a new plan replaces it only
// after the user allows it, so the model can't quietly change what was shown.
void AgentRun::planTool(Call call)
{
    auto steps = planSteps(call.rest.value("steps", json::Json()));
    // Longer plans keep their first eight steps: ten steps lose the ninth and tenth.
    if (steps.size() > 8)
        steps.resize(8);
    if (m_plan.empty()) {
        m_plan = std::move(steps);
        publish();
        call.done(ToolOutcome::text("Plan noted. Go ahead."));
        return;
    }
    addStep("list.bullet", "Change the plan", json::Json());
    AgentApproval a;
    a.title = "Change the plan?";
    a.site = siteOf(tab());
    for (const auto& line : numberedSteps(steps))
        a.detail += (a.detail.empty() ? "" : "\n") + line;
    auto self = shared_from_this();
    approve(std::move(a), [self, steps, done = std::move(call.done)](bool allowed) {
        // A refusal leaves m_plan as it was, and the model is told to keep to it.
        if (!allowed)
            return done(ToolOutcome::text(self->blockStep("The user wants you to keep to the original plan, or finish.")));
        self->m_plan = steps;
        self->publish();
        done(ToolOutcome::text("Plan noted. Go ahead."));
    });
}

// An empty answer is reported as no answer, so the model doesn't take a blank reply for consent.
void AgentRun::askUserTool(Call call)
{
    addStep("questionmark.bubble", "Ask you", call.rest.value("question", json::Json()));
    ask(textArgument(call.rest, "question"), [done = std::move(call.done)](std::string answer) {
        done(ToolOutcome::text(answer.empty() ? "The user didn't answer." : "The user says: " + answer));
    });
}

void AgentRun::openTabTool(Call call)
{
    auto address = webAddress(textArgument(call.rest, "url"));
    if (!address)
        return call.done(ToolOutcome::text(onlyWeb));
    addStep("plus.square.on.square", "Open " + address->host + " in a background tab", call.why);
    auto self = shared_from_this();
    // Runs at once or after an approval that may come much later, so the window and the run's
    // state are checked again. callTool makes that check for other tools, but this one creates the
    // tab directly and needs its own. It copies the address and done because the handler has
    // returned by then.
    auto open = [self, address = *address, done = call.done] {
        auto* w = self->window();
        if (!w)
            return done(ToolOutcome::text("The window closed."));
        if (!self->isActive())
            return done(ToolOutcome::text("The run was stopped."));
        std::optional<Uuid> space;
        // With isolation on, the tab goes into the agent's space; otherwise newTab gets no space.
        if (self->m_services.settings->boolValue("aiAgentIsolated"))
            space = agentSpace(*w);
        Tab& opened = w->newTab(address.url, space);
        self->m_opened.push_back(opened.id());
        // The new tab becomes the run's tab before it has loaded, so the calls that follow work
        // there and not in the tab the run came from.
        self->useTab(opened);
        const Uuid id = opened.id();
        // Only the id is kept across the wait. The user can close the tab while it loads, and a
        // held reference would then dangle.
        self->waitForLoad(id, [self, id, done] {
            auto* win = self->window();
            Tab* t = win ? win->tab(id) : nullptr;
            if (!t)
                return done(ToolOutcome::text("The tab was closed."));
            self->noteVisit(*t);
            done(ToolOutcome::text("Opened " + t->displayTitle() + " (" + t->record().url
                + ") in a background tab. You're working there now."));
        });
    };
    Tab* current = tab();
    // Opening an address on the current site needs no approval, nor does opening one when the run
    // has no tab to leave.
    if (current && agentSiteKey(address->host) != agentSiteKey(siteOf(current))) {
        AgentApproval a;
        a.title = "Open " + address->host + "?";
        a.site = address->host;
        a.detail = "The agent wants to leave " + siteOf(current) + " for " + address->host + ".";
        // The key names the destination site, in the same form as in navigateTool and
        // switchTabTool, so the three tools ask for the same permission.
        a.grantKey = "leave:" + agentSiteKey(address->host);
        approve(std::move(a), [self, open, done = call.done](bool allowed) {
            if (!allowed)
                return done(ToolOutcome::text(self->blockStep("The user didn't allow opening that site.")));
            open();
        });
        return;
    }
    open();
}

void AgentRun::switchTabTool(Call call)
{
    auto* w = window();
    auto id = Uuid::parse(textArgument(call.rest, "tab_id"));
    Tab* chosen = id && w ? w->tab(*id) : nullptr;
    // An id that doesn't parse, a closed window and an unknown tab all end here. Past this point w
    // is known to be set.
    if (!chosen)
        return call.done(ToolOutcome::text("No tab with that id. Call list_tabs."));
    // An isolated run keeps out of the user's signed-in tabs altogether.
    if (m_services.settings->boolValue("aiAgentIsolated") && chosen->record().space != agentSpace(*w))
        return call.done(ToolOutcome::text("That tab is outside the Agent space. Work in the tabs you opened, or use open_tab."));
    const std::string title = chosen->displayTitle();
    addStep("arrow.left.arrow.right.square", "Work in \u201c" + title + "\u201d", call.why);
    const Uuid chosenID = chosen->id();
    auto self = shared_from_this();
    // Looks the tab up again by id, since it may be closed while the approval is open. The tab is
    // loaded before the run moves to it.
    auto take = [self, chosenID, done = call.done] {
        auto* win = self->window();
        Tab* t = win ? win->tab(chosenID) : nullptr;
        if (!t)
            return done(ToolOutcome::text("No tab with that id. Call list_tabs."));
        t->load();
        self->useTab(*t);
        self->noteVisit(*t);
        done(ToolOutcome::text("Now working in " + t->displayTitle() + " (" + t->record().url + ")."));
    };
    Tab* current = tab();
    const std::string chosenSite = siteOf(chosen);
    const bool crossSite = current && agentSiteKey(chosenSite) != agentSiteKey(siteOf(current));
    // A tab counts as the run's own when it is in m_opened or in m_touched.
    const bool ours = std::find(m_opened.begin(), m_opened.end(), chosenID) != m_opened.end()
        || std::find(m_touched.begin(), m_touched.end(), chosenID) != m_touched.end();
    // Asking is skipped only when both conditions hold. A tab of the run's own on another site
    // still asks, and so does a tab it hasn't used on the same site.
    if (!crossSite && ours)
        return take();
    AgentApproval a;
    a.title = "Work in \u201c" + title + "\u201d?";
    a.site = chosenSite;
    if (crossSite)
        a.detail = "The agent is on " + siteOf(current) + " and wants to use your tab on " + chosenSite + ".";
    else
        a.detail = "The agent wants to use your tab on " + (chosenSite.empty() ? std::string("this page") : chosenSite) + ".";
    // Only tabs the run opened itself can be allowed for a whole site.
    if (ours)
        a.grantKey = "leave:" + agentSiteKey(chosenSite);
    approve(std::move(a), [self, take, done = call.done](bool allowed) {
        if (!allowed)
            return done(ToolOutcome::text(self->blockStep("The user didn't allow switching to that tab.")));
        take();
    });
}

void AgentRun::navigateTool(Call call)
{
    auto address = webAddress(textArgument(call.rest, "url"));
    if (!address)
        return call.done(ToolOutcome::text(onlyWeb));
    addStep("arrow.right.circle", "Go to " + address->host, call.why);
    auto self = shared_from_this();
    // No check for a stopped run is needed here, even after a long approval, because callTool
    // refuses to send anything once the run has ended.
    auto go = [self](Call c) {
        self->callTool("navigate", c.rest, [done = c.done](ToolOutcome o) { done(doneWhenEmpty(std::move(o))); });
    };
    if (agentSiteKey(address->host) != agentSiteKey(call.site)) {
        AgentApproval a;
        a.title = "Go to " + address->host + "?";
        a.site = address->host;
        a.detail = "The agent wants to leave " + call.site + ".";
        a.grantKey = "leave:" + agentSiteKey(address->host);
        approve(std::move(a), [self, go, call](bool allowed) {
            if (!allowed)
                return call.done(ToolOutcome::text(self->blockStep("The user didn't allow opening that site.")));
            go(call);
        });
        return;
    }
    go(std::move(call));
}

// Handles the tools that need no approval. Snapshot, screenshot and read_page have steps of their
// own; scroll, back and wait_for only add a step and go through plain.
void AgentRun::pageTool(const std::string& name, Call call)
{
    auto self = shared_from_this();
    auto plain = [self, name](Call c) {
        self->callTool(name, c.rest, [done = c.done](ToolOutcome o) { done(doneWhenEmpty(std::move(o))); });
    };
    if (name == "snapshot") {
        addStep("eye", "Look at the page", call.why);
        // m_tab can be read without a check because act sends page tools here only after finding
        // the current tab.
        const Uuid id = *m_tab;
        waitForLoad(id, [self, call]() mutable {
            // Set after the model's arguments are in place, so the outline format wins over any
            // other it asked for.
            call.rest["format"] = "outline";
            self->callTool("snapshot", call.rest, [self, done = call.done](ToolOutcome o) {
                o.content = self->checkInjection(o.content);
                done(std::move(o));
            });
        });
        return;
    }
    if (name == "screenshot") {
        addStep("camera.viewfinder", "Look at the screen", call.why);
        Tab* t = tab();
        auto* w = window();
        // A picture needs the tab to be the window's active one and its page to be on screen. For
        // a background tab the model is pointed to snapshot instead.
        const bool shown = t && t->page() && t->page()->isOnScreen() && w && w->activeTab() == t;
        if (!shown)
            return call.done(ToolOutcome::text("The tab is working in the background, so there's no screenshot. Use snapshot."));
        return plain(std::move(call));
    }
    if (name == "read_page") {
        addStep("doc.text.magnifyingglass", "Read the page", call.why);
        // The default applies when max_chars is missing, isn't a number or has a fraction: 1500.0
        // is taken as 1500, while 1500.5 leaves 20000. The result is then capped at resultLimit,
        // since toolContent would cut anything longer anyway.
        std::int64_t n = 20000;
        if (auto it = call.rest.find("max_chars"); it != call.rest.end() && it->is_number()) {
            const double value = it->get<double>();
            if (value == static_cast<double>(static_cast<std::int64_t>(value)))
                n = static_cast<std::int64_t>(value);
        }
        call.rest["max_chars"] = std::min<std::int64_t>(n, static_cast<std::int64_t>(resultLimit));
        callTool("read_page", call.rest, [self, done = call.done](ToolOutcome o) {
            o.content = self->checkInjection(o.content);
            done(std::move(o));
        });
        return;
    }
    if (name == "scroll")
        addStep("arrow.up.and.down", "Scroll", call.why);
    else if (name == "back")
        addStep("chevron.backward", "Go back", call.why);
    else {
        addStep("hourglass", "Wait for \u201c" + textArgument(call.rest, "text") + "\u201d", call.why);
        // Overrides any timeout the model sent, so it can't choose how long the run waits.
        call.rest["timeout_ms"] = 8000;
    }
    plain(std::move(call));
}

} // namespace vimek
