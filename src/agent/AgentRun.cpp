/*
 * Keeps the state of one agent run and moves it between running, paused, waiting for the user and
 * ended. Work passes through checkpoint(), which parks the next step in m_gate while the run is
 * paused; approve() and ask() park theirs in m_reply until decide() or answer() delivers the
 * user's response. stop() releases both, and finish() settles the outcome, gives the tabs back and
 * writes the log entry. Nothing here blocks: waits are timers and stored callbacks, so each
 * continuation has to allow for a run that ended in the meantime.
 */
#include "agent/AgentRun.h"

#include "agent/AgentDecisions.h"
#include "agent/AgentLog.h"
#include "model/Browser.h"
#include "platform/HostNames.h"
#include "platform/Settings.h"
#include "platform/TextCut.h"
#include "tab/Tab.h"

#include <algorithm>
#include <cmath>

namespace vimek {

std::string agentPhaseName(AgentPhase phase)
{
    switch (phase) {
    case AgentPhase::Running:
        return "running";
    case AgentPhase::Paused:
        return "paused";
    case AgentPhase::Waiting:
        return "waiting";
    case AgentPhase::Done:
        return "done";
    case AgentPhase::Failed:
        return "failed";
    case AgentPhase::Stopped:
        return "stopped";
    }
    // Reached just for a value outside the enum. The switch has no default, so compilers can warn
    // when a new phase is left out.
    return "done";
}

// Reads page facts leniently: a key that is missing or of the wrong type leaves its field at the
// default instead of rejecting the whole target. Only a missing value or one that is no object
// gives none.
std::optional<AgentTarget> AgentTarget::fromJson(const std::optional<json::Json>& value)
{
    if (!value || !value->is_object())
        return std::nullopt;
    AgentTarget t;
    auto text = [&](const char* key, std::string& out) {
        if (auto it = value->find(key); it != value->end() && it->is_string())
            out = it->get<std::string>();
    };
    auto flag = [&](const char* key, bool& out) {
        if (auto it = value->find(key); it != value->end() && it->is_boolean())
            out = it->get<bool>();
    };
    text("type", t.type);
    text("label", t.label);
    text("linkHost", t.linkHost);
    flag("secret", t.secret);
    flag("sensitive", t.sensitive);
    flag("foreign", t.foreign);
    flag("submit", t.submit);
    flag("inForm", t.inForm);
    flag("editable", t.editable);
    // The size and type checks come first because get<double>() throws on an element that is no
    // number. [10, 20, 100, 30] is accepted; three numbers or a null among four leave the box as
    // it was.
    if (auto it = value->find("rect"); it != value->end() && it->is_array() && it->size() == 4
        && std::all_of(it->begin(), it->end(), [](const json::Json& n) { return n.is_number(); }))
        t.box = AgentRect {(*it)[0].get<double>(), (*it)[1].get<double>(), (*it)[2].get<double>(), (*it)[3].get<double>()};
    return t;
}

std::shared_ptr<AgentRun> AgentRun::create(std::string goal, const std::shared_ptr<Browser>& window, AgentServices services)
{
    // The constructor is private, which rules out make_shared. The run must be owned by a
    // shared_ptr from the start, as its methods call shared_from_this().
    return std::shared_ptr<AgentRun>(new AgentRun(std::move(goal), window, std::move(services)));
}

AgentRun::AgentRun(std::string goal, const std::shared_ptr<Browser>& window, AgentServices services)
    : m_goal(std::move(goal))
    , m_window(window)
    , m_services(std::move(services))
{
    // Time counts from creation, so elapsedText() includes any delay before start().
    m_started = m_services.time->now();
}

AgentRun::~AgentRun() = default;

// The pointer returned doesn't own the window. Fetch it afresh in each callback and don't store
// it, since the window may close between two turns of the main loop.
Browser* AgentRun::window() const
{
    return m_window.lock().get();
}

Tab* AgentRun::tab() const
{
    auto* w = window();
    return w && m_tab ? w->tab(*m_tab) : nullptr;
}

void AgentRun::start()
{
    if (m_begun)
        return;
    m_begun = true;
    // Weak, because the timer is kept in the run's own m_timers.
    auto self = weak_from_this();
    // The loop starts on the next turn of the main loop, after the caller has shown the run.
    after(0, [self] {
        if (auto run = self.lock(); run && run->isActive())
            run->begin();
    });
}

void AgentRun::after(double seconds, std::function<void()> next)
{
    // Fired timers are dropped here, possibly while one of them runs: each runs a copy of
    // its work, so letting the timer go doesn't take the work with it.
    std::erase_if(m_timers, [](const Timer& t) { return !t.pending(); });
    auto work = std::make_shared<std::function<void()>>(std::move(next));
    m_timers.push_back(m_services.time->after(seconds, [work] {
        auto run = *work;
        run();
    }));
}

void AgentRun::pause()
{
    if (m_phase == AgentPhase::Running) {
        // An action already under way isn't interrupted; the run halts at its next checkpoint().
        m_phase = AgentPhase::Paused;
        publish();
    }
}

void AgentRun::resume()
{
    if (m_phase != AgentPhase::Paused)
        return;
    m_phase = AgentPhase::Running;
    m_holdPaused = false;
    publish();
    // Taken out before it is called, since the continuation may reach another checkpoint and fill
    // m_gate again. There is no gate if the run was resumed before it reached a checkpoint; it
    // then simply carries on.
    if (auto gate = std::move(m_gate)) {
        m_gate = nullptr;
        gate();
    }
}

// During a wait for the user the phase stays Waiting, so the open question can still be answered,
// and the pause follows in endWait(). m_tookOver makes nextTurn tell the model that the page may
// have changed.
void AgentRun::takeOver()
{
    if (m_phase == AgentPhase::Running)
        m_phase = AgentPhase::Paused;
    else if (m_phase == AgentPhase::Waiting)
        m_holdPaused = true;
    m_tookOver = true;
    publish();
    auto* w = window();
    if (auto* t = tab(); w && t)
        w->selectTab(*t);
}

void AgentRun::stop()
{
    if (!isActive())
        return;
    // Set before anything is released, so the parked continuations see the cancellation.
    m_cancelled = true;
    m_call.cancel();
    // The continuations are taken out now but called after finish(): run earlier, the gate would
    // find an active run. Approval and question are cleared first too, so listeners told by
    // finish() don't see an open request.
    auto gate = std::move(m_gate);
    m_gate = nullptr;
    auto reply = std::move(m_reply);
    m_reply = nullptr;
    m_approval.reset();
    m_question.reset();
    finish(AgentPhase::Stopped, "Stopped. Nothing else will be clicked or typed.");
    // Whoever waited goes on, finds the run ended and does nothing more.
    if (gate)
        gate();
    if (reply)
        reply(false, "");
}

// An error that arrives after the end is ignored, so the first outcome stands.
void AgentRun::fail(const std::string& message)
{
    if (isActive())
        finish(AgentPhase::Failed, message);
}

// Ends the run in the given phase. It doesn't check whether the run has already ended, so callers
// must: a second call would replace the outcome and log the run twice.
void AgentRun::finish(AgentPhase phase, const std::string& text)
{
    // A step still in progress shares the run's fate: done if the run is done, failed if it failed
    // or was stopped. Blocked steps keep their state.
    if (!m_steps.empty() && m_steps.back().state == AgentStepState::Active)
        m_steps.back().state = phase == AgentPhase::Done ? AgentStepState::Done : AgentStepState::Failed;
    m_summary = text;
    m_phase = phase;
    m_ended = m_services.time->now();
    m_highlight.reset();
    m_thought.clear();
    m_call.cancel();
    auto* w = window();
    if (w) {
        for (const auto& id : m_touched)
            if (auto* t = w->tab(id))
                t->setAgentOwned(false);
    }
    m_touched.clear();
    // Comes after the summary, phase and end time are set, because the entry is built from the run
    // itself. An empty path means no log.
    if (!m_services.logPath.empty())
        AgentLog::append(m_services.logPath, AgentLog::entryFor(*this));
    if (w && phase == AgentPhase::Done) {
        auto* current = w->activeTab();
        const std::optional<Uuid> currentID = current ? std::optional<Uuid>(current->id()) : std::nullopt;
        // The toast is for a user who is looking at another tab. With no active tab and no tab of
        // the run, both sides are empty and equal, so none is shown.
        if (currentID != m_tab) {
            std::weak_ptr<Browser> window = m_window;
            w->showToastWithAction("The agent finished: " + firstCharacters(m_goal, 40), "Show", [window] {
                if (auto shown = window.lock())
                    shown->setAIOpen(true);
            });
        }
    }
    publish();
}

// Runs the next step at once, parks it while paused, or drops it if the run has ended. There is
// one slot, so a run may have just one step pending. The parked step holds the run strongly, which
// keeps it alive until resume() or stop().
void AgentRun::checkpoint(std::function<void()> next)
{
    if (m_cancelled || !isActive())
        return;
    if (m_phase == AgentPhase::Paused) {
        auto self = shared_from_this();
        m_gate = [self, next = std::move(next)] {
            if (!self->m_cancelled && self->isActive())
                next();
        };
        return;
    }
    next();
}

void AgentRun::waitFor(const std::string&)
{
    // A pause or take-over made before the wait is kept once the user has answered.
    m_holdPaused = m_phase == AgentPhase::Paused;
    m_phase = AgentPhase::Waiting;
    if (auto* w = window())
        w->setAIOpen(true);
    if (m_services.bell)
        m_services.bell();
}

void AgentRun::endWait()
{
    // After stop() the phase is already Stopped and must stay so; without this check the late
    // reply would set the run going again.
    if (m_phase == AgentPhase::Waiting)
        m_phase = m_holdPaused ? AgentPhase::Paused : AgentPhase::Running;
    m_holdPaused = false;
}

// Calls done at once when no question is needed or the run has ended, otherwise later from
// decide() or stop(). Callers must cope with both.
void AgentRun::approve(AgentApproval approval, std::function<void(bool)> done)
{
    // Only a stored false turns the questions off; a setting that isn't stored or is no boolean
    // still asks.
    auto confirm = m_services.settings->isStored("aiConfirmActions") ? m_services.settings->value("aiConfirmActions")
                                                                      : std::nullopt;
    if (confirm && confirm->is_boolean() && !confirm->get<bool>()) {
        done(true);
        return;
    }
    // Granted earlier in this run through decide() with forSite. An empty key can't be granted, so
    // such an action asks each time.
    if (!approval.grantKey.empty() && m_grants.contains(approval.grantKey)) {
        done(true);
        return;
    }
    if (m_cancelled || !isActive()) {
        done(false);
        return;
    }
    m_approval = std::move(approval);
    waitFor("approval");
    auto self = shared_from_this();
    m_reply = [self, done = std::move(done)](bool allow, std::string) {
        self->endWait();
        self->publish();
        done(allow);
    };
    publish();
}

// The answer is empty if the run has ended or is stopped while waiting, which done can't tell from
// an empty reply by the user.
void AgentRun::ask(const std::string& question, std::function<void(std::string)> done)
{
    if (m_cancelled || !isActive()) {
        done("");
        return;
    }
    m_question = question;
    waitFor("question");
    auto self = shared_from_this();
    m_reply = [self, done = std::move(done)](bool, std::string text) {
        self->endWait();
        self->publish();
        done(std::move(text));
    };
    publish();
}

void AgentRun::decide(bool allow, bool forSite)
{
    // Must precede the reset below, which destroys the key.
    if (allow && forSite && m_approval && !m_approval->grantKey.empty())
        m_grants.insert(m_approval->grantKey);
    // Cleared before the reply runs, as the continuation may at once ask for another approval that
    // must not be wiped.
    m_approval.reset();
    if (auto reply = std::move(m_reply)) {
        m_reply = nullptr;
        reply(allow, "");
    } else {
        publish();
    }
}

void AgentRun::answer(const std::string& text)
{
    m_question.reset();
    if (auto reply = std::move(m_reply)) {
        m_reply = nullptr;
        reply(true, text);
    } else {
        publish();
    }
}

// Polls until the tab stops loading, then calls done. The default of -1 adds one delay before the
// first look, which gives a load just requested time to begin. A closed tab counts as loaded.
void AgentRun::waitForLoad(const Uuid& tabID, std::function<void()> done, int polls)
{
    auto self = shared_from_this();
    if (polls < 0) {
        after(loadPoll, [self, tabID, done = std::move(done)] { self->waitForLoad(tabID, done, 0); });
        return;
    }
    auto* w = window();
    auto* t = w ? w->tab(tabID) : nullptr;
    const bool loading = t && ((t->page() && t->page()->isLoading()) || t->loading());
    // A stopped run passes through without waiting.
    if (!loading || polls >= loadPollLimit || m_cancelled) {
        done();
        return;
    }
    after(loadPoll, [self, tabID, done = std::move(done), polls] { self->waitForLoad(tabID, done, polls + 1); });
}

bool AgentRun::canUndo() const
{
    if (m_undone)
        return false;
    // Tabs the run opened count even if they have been closed since; undo() then reports that
    // there was nothing to undo.
    if (!m_opened.empty())
        return true;
    if (!m_origin)
        return false;
    auto* w = window();
    auto* t = w ? w->tab(m_origin->first) : nullptr;
    return t && t->record().url != m_origin->second;
}

void AgentRun::undo()
{
    auto* w = window();
    if (!w || !canUndo())
        return;
    std::vector<std::string> parts;
    int closed = 0;
    for (const auto& id : m_opened) {
        // Looked up by id, so tabs the user has already closed are skipped and not counted.
        if (auto* t = w->tab(id)) {
            w->closeTab(t);
            ++closed;
        }
    }
    if (closed > 0)
        parts.push_back("closed " + std::to_string(closed) + " tab" + (closed == 1 ? "" : "s") + " it opened");
    if (m_origin) {
        auto* t = w->tab(m_origin->first);
        const auto host = displayHost(m_origin->second);
        if (t && t->record().url != m_origin->second && !host.empty()) {
            t->navigate(m_origin->second);
            parts.push_back("took your tab back to " + host);
        }
    }
    // Undo works once; canUndo() is false from here on.
    m_undone = true;
    std::string text;
    for (const auto& part : parts)
        text += (text.empty() ? "" : ", ") + part;
    w->showToast(parts.empty() ? "Nothing to undo" : "Undid the agent: " + text);
    publish();
}

// Rounds down and treats negative times as 0: 59.9 gives "59 s". There is no hour form, so 3725
// gives "62 min 5 s".
std::string AgentRun::elapsedText(double seconds)
{
    const auto whole = static_cast<long>(std::max(0.0, std::floor(seconds)));
    if (whole > 59)
        return std::to_string(whole / 60) + " min " + std::to_string(whole % 60) + " s";
    return std::to_string(whole) + " s";
}

std::string AgentRun::elapsedText() const
{
    const Date end = m_ended.value_or(m_services.time->now());
    return elapsedText(end.since(m_started));
}

void AgentRun::addStep(const std::string& icon, const std::string& title, const json::Json& why)
{
    // The next step starting is what marks the previous one done; a blocked step isn't touched.
    if (!m_steps.empty() && m_steps.back().state == AgentStepState::Active)
        m_steps.back().state = AgentStepState::Done;
    AgentStep step;
    step.icon = icon;
    step.title = title;
    // The reason comes from the model and may be any JSON, so anything but a string is left out.
    // Outer whitespace is trimmed, and text of nothing but whitespace becomes empty.
    if (why.is_string()) {
        auto text = why.get<std::string>();
        auto first = text.find_first_not_of(" \t\n\r");
        auto last = text.find_last_not_of(" \t\n\r");
        step.why = first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
    }
    m_steps.push_back(std::move(step));
    if (auto* t = tab())
        t->updateRecord([now = m_services.time->now()](TabRecord& r) { r.lastActive = now; });
    publish();
}

// Marks the latest step as blocked and hands the text back unchanged, so a caller can block and
// return its message in one expression.
std::string AgentRun::blockStep(const std::string& text)
{
    if (!m_steps.empty()) {
        m_steps.back().state = AgentStepState::Blocked;
        publish();
    }
    return text;
}

void AgentRun::useTab(Tab& tab)
{
    m_tab = tab.id();
    tab.setAgentOwned(true);
    // Each tab is listed once, including those the run has since left, so that finish() can clear
    // the agent's mark on all of them.
    if (std::find(m_touched.begin(), m_touched.end(), tab.id()) == m_touched.end())
        m_touched.push_back(tab.id());
    publish();
}

// Records web addresses only, each once. The whole address is compared, so a different query
// counts as another visit, and a repeat keeps the title noted first.
void AgentRun::noteVisit(Tab& tab)
{
    const auto& url = tab.record().url;
    if (url.rfind("http", 0) != 0)
        return;
    if (std::any_of(m_visited.begin(), m_visited.end(), [&](const AgentVisit& v) { return v.url == url; }))
        return;
    m_visited.push_back({tab.displayTitle(), url});
    publish();
}

void AgentRun::endTabAction()
{
    m_highlight.reset();
    // The action may have closed the tab, in which case there is no visit to note.
    if (auto* t = tab())
        noteVisit(*t);
    publish();
}

} // namespace vimek
