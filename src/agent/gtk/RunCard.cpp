/*
 * Draws one agent run as a card and keeps it current. The constructor lays out the fixed widgets;
 * after that the run's changed signal drives update(), while a one-second timer refreshes only the
 * status line. update() compares the run with what it last drew and rebuilds only the plan, steps
 * or bottom part that differs, so a half-typed answer or the keyboard focus survives unrelated
 * changes. The user's choices go the other way, from button handlers to decide(), answer() or
 * undo() on the run. The card shares ownership of the run, while those handlers hold it weakly.
 */
#include "agent/gtk/RunCard.h"

#include "agent/AgentLog.h"
#include "agent/RunCardText.h"
#include "agent/gtk/CardButtonRow.h"
#include "agent/gtk/AgentIndicators.h"
#include "agent/gtk/AgentLogView.h"
#include "agent/gtk/WaitingCard.h"
#include "ai/panel/gtk/AIPanel.h"
#include "model/Browser.h"
#include "platform/HostNames.h"
#include "platform/OutsideText.h"
#include "tab/Tab.h"
#include "ui/SymbolIcons.h"
#include "ui/gtk/Accessibility.h"
#include "ui/gtk/FocusRelease.h"
#include "ui/gtk/SelectableText.h"
#include "ui/gtk/VimekButton.h"

#include <glibmm/main.h>
#include <gtkmm/image.h>
#include <gtkmm/separator.h>
#include <gtkmm/spinner.h>

namespace vimek::gtk {

namespace {

void clear(Gtk::Box& box)
{
    // The focus is let go before the children are removed, so that no widget leaves the box while
    // it still holds the keyboard.
    releaseFocusWithin(box);
    while (auto* child = box.get_first_child())
        box.remove(*child);
}

// The card's texts come from the agent and the pages it reads: each is cleaned and cut
// before it is laid out.
Gtk::Label* label(const std::string& text, const char* css, bool wrap = true)
{
    auto* l = Gtk::make_managed<Gtk::Label>(shownOutsideText(text, 2000, OutsideLines::Kept));
    l->set_xalign(0);
    l->set_wrap(wrap);
    // Breaks inside a word where it must, so a long address without spaces wraps instead of
    // widening the card.
    l->set_wrap_mode(Pango::WrapMode::WORD_CHAR);
    if (css)
        l->add_css_class(css);
    return l;
}

// Shows one step as a mark with its title and, if there is one, the reason under it. An active
// step gets a running spinner; a finished one gets a still icon whose shape and colour class
// follow its state.
Gtk::Widget* stepRow(const AgentStep& step)
{
    auto* row = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 9);
    Gtk::Widget* mark = nullptr;
    switch (step.state) {
    case AgentStepState::Active: {
        auto* spinner = Gtk::make_managed<Gtk::Spinner>();
        spinner->start();
        mark = spinner;
        break;
    }
    case AgentStepState::Done:
    case AgentStepState::Blocked:
    case AgentStepState::Failed: {
        auto* image = Gtk::make_managed<Gtk::Image>();
        const char* symbol = step.state == AgentStepState::Done ? runSymbol::done.symbol
            : step.state == AgentStepState::Blocked             ? runSymbol::blocked.symbol
                                                                : runSymbol::failed.symbol;
        image->set_from_icon_name(iconNameForSymbol(symbol));
        image->add_css_class(step.state == AgentStepState::Done ? "vimek-agent-done"
                : step.state == AgentStepState::Blocked         ? "vimek-agent-blocked"
                                                                : "vimek-agent-failed");
        mark = image;
        break;
    }
    }
    // Spinner and icon get the same size, so titles stay aligned when a step changes from active
    // to done. Aligning to the start keeps the mark beside the first line of a two-line title.
    mark->set_size_request(14, 15);
    mark->set_valign(Gtk::Align::START);
    hideFromAccessibility(*mark);
    row->append(*mark);
    auto* text = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 1);
    auto* title = label(step.title, step.state == AgentStepState::Active ? "vimek-agent-step-active" : "vimek-agent-step");
    title->set_lines(2);
    title->set_ellipsize(Pango::EllipsizeMode::END);
    text->append(*title);
    // A step without a reason gets no second label, so no blank line appears under its title.
    if (!step.why.empty()) {
        auto* why = label(step.why, "vimek-agent-why");
        why->set_lines(2);
        why->set_ellipsize(Pango::EllipsizeMode::END);
        text->append(*why);
    }
    row->append(*text);
    return row;
}

} // namespace

void RunCard::showLog()
{
    showAgentLog();
}

// Adds the parts from top to bottom in the order they are shown and leaves the changing ones for
// update() to fill. The run must not be null, as its goal is read straight away.
RunCard::RunCard(std::shared_ptr<AgentRun> run, LinkHandler links)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 10)
    , m_run(std::move(run))
    , m_links(std::move(links))
{
    add_css_class("vimek-run-card");
    setAccessibleLabel(*this, "Agent run");
    auto* header = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 9);
    auto* mark = Gtk::make_managed<Gtk::Image>();
    mark->set_from_icon_name(iconNameForSymbol("sparkle"));
    mark->add_css_class("vimek-agent-mark");
    mark->set_valign(Gtk::Align::START);
    hideFromAccessibility(*mark);
    header->append(*mark);
    auto* titles = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 3);
    m_goal.set_text(shownOutsideText(m_run->goal(), 500));
    m_goal.set_xalign(0);
    m_goal.set_wrap(true);
    m_goal.set_lines(3);
    m_goal.set_ellipsize(Pango::EllipsizeMode::END);
    m_goal.add_css_class("vimek-run-goal");
    titles->append(m_goal);
    m_status.set_xalign(0);
    m_status.add_css_class("vimek-run-status");
    titles->append(m_status);
    m_tabButton.set_has_frame(false);
    m_tabButton.set_tooltip_text("Watch it work");
    m_tabButton.add_css_class("vimek-run-tab");
    m_tabButton.set_halign(Gtk::Align::START);
    // The handler holds the run weakly and asks for its window and tab at the moment of the click.
    // Any of the three may be gone by then, and the click then does nothing.
    std::weak_ptr<AgentRun> weak = m_run;
    m_tabButton.signal_clicked().connect([weak] {
        auto run = weak.lock();
        auto* w = run ? run->window() : nullptr;
        if (auto* t = run ? run->tab() : nullptr; w && t)
            w->selectTab(*t);
    });
    titles->append(m_tabButton);
    titles->set_hexpand(true);
    header->append(*titles);
    append(*header);

    auto* planHeader = Gtk::make_managed<Gtk::Button>("PLAN");
    planHeader->set_has_frame(false);
    planHeader->add_css_class("vimek-run-plan-header");
    planHeader->set_halign(Gtk::Align::START);
    // Only the rows are hidden. The header button stays, so that the plan can be opened again, and
    // m_planOpen keeps the choice when the rows are rebuilt.
    planHeader->signal_clicked().connect([this] {
        m_planOpen = !m_planOpen;
        m_planRows.set_visible(m_planOpen);
    });
    m_plan.append(*planHeader);
    m_plan.append(m_planRows);
    append(m_plan);
    m_warning.set_wrap(true);
    m_warning.set_xalign(0);
    m_warning.add_css_class("vimek-run-warning");
    append(m_warning);
    append(m_steps);
    m_thought.set_wrap(true);
    m_thought.set_lines(3);
    m_thought.set_ellipsize(Pango::EllipsizeMode::END);
    m_thought.set_xalign(0);
    m_thought.add_css_class("vimek-run-thought");
    append(m_thought);
    append(m_bottom);

    // Both callbacks capture this, so the destructor has to end them.
    m_changed = m_run->changed().connect([this] { update(); });
    // Elapsed time moves on without any change in the run, so the status needs a clock of its own.
    // Returning true keeps the timer going; updateStatus() stops it through m_clock.
    m_clock = Glib::signal_timeout().connect_seconds(
        [this] {
            updateStatus();
            return true;
        },
        1);
    // Has to come after m_clock is set: for a run that is already over, this first update
    // disconnects the timer, which would otherwise be started afterwards and tick on.
    update();
}

RunCard::~RunCard()
{
    // Neither the run, which may outlive the card, nor the main loop may call a card that no
    // longer exists.
    m_changed.disconnect();
    m_clock.disconnect();
}

// Called by the timer and by update(). The line reads as the state word, a dot, the elapsed time
// and then the token count, which is left out while its text is empty.
void RunCard::updateStatus()
{
    std::string text = runStatusWord(m_run->phase(), !m_run->steps().empty()) + " \u00b7 " + m_run->elapsedText();
    if (auto tokens = tokenText(m_run->tokens()); !tokens.empty())
        text += " " + tokens;
    m_status.set_text(text);
    // Both classes come off first, because the phase may have moved on: a run that goes from
    // Waiting back to Running must lose the highlight.
    m_status.remove_css_class("vimek-run-needs-you");
    m_status.remove_css_class("vimek-run-failed");
    if (m_run->phase() == AgentPhase::Waiting)
        m_status.add_css_class("vimek-run-needs-you");
    else if (m_run->phase() == AgentPhase::Failed)
        m_status.add_css_class("vimek-run-failed");
    // Once the run is over its status no longer needs a tick each second. Later changes still
    // arrive through update().
    if (!m_run->isActive())
        m_clock.disconnect();
}

// Brings the whole card in line with the run. It can be called at any time and as often as needed:
// simple texts are set again, while the parts made of many widgets are rebuilt only when their
// content differs from the copy kept of what was shown.
void RunCard::update()
{
    const bool active = m_run->isActive();
    if (active)
        add_css_class("vimek-run-active");
    else
        remove_css_class("vimek-run-active");
    updateStatus();
    Tab* t = m_run->tab();
    // The link to the tab is offered only while the run is active and has a tab; the label is
    // touched only when there is a tab to name.
    m_tabButton.set_visible(active && t);
    if (t) {
        m_tabButton.set_label("\u2197 " + t->displayTitle());
        // A long tab title ends in "…" rather than widening the card past the panel.
        if (auto* title = dynamic_cast<Gtk::Label*>(m_tabButton.get_child()))
            title->set_ellipsize(Pango::EllipsizeMode::END);
    }

    // The plan last drawn is kept as a copy, so a change elsewhere in the run leaves these rows
    // alone.
    if (m_run->plan() != m_shownPlan) {
        m_shownPlan = m_run->plan();
        clear(m_planRows);
        for (std::size_t i = 0; i < m_shownPlan.size(); ++i) {
            auto* row = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 7);
            auto* number = label(std::to_string(i + 1), "vimek-run-plan-number", false);
            number->set_size_request(12, -1);
            row->append(*number);
            row->append(*label(m_shownPlan[i], "vimek-run-plan-step"));
            m_planRows.append(*row);
        }
    }
    m_plan.set_visible(!m_shownPlan.empty());
    // The text is set only when there is a warning. Otherwise the label keeps its old text but is
    // hidden.
    m_warning.set_visible(m_run->warning().has_value());
    if (m_run->warning())
        m_warning.set_text(shownOutsideText(*m_run->warning(), 500));

    // The list of states stands for the rows on screen. Going from Done, Active to Done, Done,
    // Active changes it and redraws the rows; an update that only brings a new thought does not,
    // and a running spinner is not restarted.
    std::vector<AgentStepState> states;
    for (const auto& step : m_run->steps())
        states.push_back(step.state);
    if (states != m_shownStates) {
        m_shownStates = states;
        clear(m_steps);
        for (const auto& step : m_run->steps())
            m_steps.append(*stepRow(step));
    }
    m_steps.set_visible(!m_run->steps().empty());
    // A thought is shown only while the run is in its Running phase. In any other phase the empty
    // string hides the label, so an old thought does not linger beside a question or a summary.
    const auto thought = m_run->phase() == AgentPhase::Running ? thoughtLine(m_run->thought()) : std::string();
    m_thought.set_text(shownOutsideText(thought, 500));
    m_thought.set_visible(!thought.empty());

    // The bottom: the approval card, the question card, the controls or the summary.
    const auto approvalID = m_run->approval() ? std::optional<Uuid>(m_run->approval()->id) : std::nullopt;
    const bool summary = !active;
    // Followed separately from the summary, so that a finished card is redrawn when undoing
    // becomes possible or stops being so.
    const bool undo = summary && m_run->canUndo();
    // Leaves the bottom untouched when nothing there has changed, since rebuilding would wipe a
    // half-typed answer. The last test asks whether the controls exist exactly when they should.
    // It matters on the first update of an active run, when the other values may all match their
    // initial state although no controls have been built.
    if (approvalID == m_shownApproval && m_run->question() == m_shownQuestion && summary == m_shownSummary
        && undo == m_shownUndo && (m_controls != nullptr) == (active && !approvalID && !m_run->question()))
        return;
    m_shownApproval = approvalID;
    m_shownQuestion = m_run->question();
    m_shownSummary = summary;
    m_shownUndo = undo;
    // The controls belong to m_bottom and are destroyed when it is cleared, so the plain pointer
    // is dropped beforehand.
    m_controls = nullptr;
    // The keyboard an answered card held goes back to where the card took it from (the
    // composer or the page), or else to the composer: typing never goes nowhere.
    KeyboardReturn keyboard(m_bottom);
    // Comes after the KeyboardReturn is made, because clearing releases the focus, and it would
    // then be too late to see whether this part held it.
    clear(m_bottom);
    if (m_run->approval())
        buildApproval(*m_run->approval());
    if (m_run->question())
        buildQuestion(*m_run->question());
    // The controls appear only when nothing waits for the user, so they never stand beside an
    // approval or a question.
    if (active && !m_run->approval() && !m_run->question()) {
        m_controls = Gtk::make_managed<AgentControls>(m_run, false);
        m_bottom.append(*m_controls);
    }
    if (summary)
        buildSummary();
    // Done last, when the new content is in place.
    keyboard.give(composer());
}

// Walks up the parents to the assistant panel the card sits in. The result is null when there is
// none, as during the constructor's first update, when the card has no parent yet.
Gtk::Widget* RunCard::composer()
{
    for (auto* at = get_parent(); at; at = at->get_parent()) {
        if (auto* panel = dynamic_cast<AIPanel*>(at))
            return &panel->field();
    }
    return nullptr;
}

// Builds the card for a step that waits for permission. Its three answers all go through decide():
// Don't Allow sends false, false; Allow sends true, false; Allow on This Site sends true, true.
void RunCard::buildApproval(const AgentApproval& approval)
{
    auto* card = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 9);
    card->add_css_class("vimek-approval-card");
    // The card itself can hold the keyboard, so the focus can rest on it and not on a button that
    // Return would press.
    card->set_focusable(true);
    announceAsAlert(*card, "Your OK, please");
    auto* head = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 6);
    auto* please = label("Your OK, please", "vimek-approval-head", false);
    please->set_hexpand(true);
    head->append(*please);
    if (!approval.site.empty()) {
        auto* site = label(approval.site, "vimek-approval-site", false);
        // Cutting in the middle keeps both the start and the end of a long site name in view.
        site->set_ellipsize(Pango::EllipsizeMode::MIDDLE);
        head->append(*site);
    }
    card->append(*head);
    card->append(*label(approval.title, "vimek-approval-title"));
    if (!approval.detail.empty())
        card->append(*label(approval.detail, "vimek-approval-detail"));
    if (!approval.fields.empty()) {
        auto* fields = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 4);
        fields->add_css_class("vimek-approval-fields");
        // Each row is a name followed by its value. Missing parts become empty text, so a row with
        // only a name still shows that name with a blank value.
        for (const auto& row : approval.fields) {
            auto* line = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
            auto* name = label(row.empty() ? "" : row[0], "vimek-approval-field-name", false);
            // A fixed minimum width lines the values up in a column, and the limit in characters
            // keeps a long name from pushing its value aside.
            name->set_size_request(96, -1);
            name->set_max_width_chars(14);
            name->set_ellipsize(Pango::EllipsizeMode::END);
            line->append(*name);
            auto* value = label(row.size() > 1 ? row[1] : "", "vimek-approval-field-value");
            makeSelectable(*value);
            value->set_lines(2);
            value->set_ellipsize(Pango::EllipsizeMode::END);
            line->append(*value);
            fields->append(*line);
        }
        card->append(*fields);
    }
    auto* buttons = Gtk::make_managed<CardButtonRow>();
    // Weak, so a handler cannot keep the run alive, and a click after the run is gone does
    // nothing.
    std::weak_ptr<AgentRun> weak = m_run;
    auto decide = [weak](bool allow, bool forSite) {
        if (auto run = weak.lock())
            run->decide(allow, forSite);
    };
    auto refuseStep = [decide] { decide(false, false); };
    auto* refuse = Gtk::make_managed<Gtk::Button>("Don't Allow");
    setControlSize(*refuse, ControlSize::Small);
    refuse->signal_clicked().connect(refuseStep);
    buttons->start().append(*refuse);
    // Without a grant key the wider permission is not offered, and the user can only allow this
    // one step or refuse it.
    if (!approval.grantKey.empty()) {
        auto* site = Gtk::make_managed<Gtk::Button>("Allow on This Site");
        setControlSize(*site, ControlSize::Small);
        site->set_tooltip_text("Don't ask again for this kind of step on this site during this task");
        site->signal_clicked().connect([decide] { decide(true, true); });
        buttons->end().append(*site);
    }
    auto* allow = Gtk::make_managed<Gtk::Button>("Allow");
    setButtonStyle(*allow, ButtonEmphasis::Prominent);
    setControlSize(*allow, ControlSize::Small);
    allow->signal_clicked().connect([decide] { decide(true, false); });
    buttons->end().append(*allow);
    card->append(*buttons);
    // Escape refuses; Return on the card itself allows nothing.
    dismissOnEscape(*card, refuseStep, CardReturn::AnswersNothing);
    // The card joins the tree before it asks for the keyboard, since a widget outside a window
    // cannot be focused.
    m_bottom.append(*card);
    takeKeyboardFromUserWithTheAgent(*card, *card, m_run);
}

void RunCard::buildQuestion(const std::string& question)
{
    auto* card = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 9);
    card->add_css_class("vimek-question-card");
    announceAsAlert(*card, "The agent is asking you");
    card->append(*label("The agent is asking you", "vimek-question-head", false));
    card->append(*label(question, "vimek-question-text"));
    auto* field = Gtk::make_managed<Gtk::Entry>();
    field->set_placeholder_text("Your answer, or do it in the tab and press Done");
    setAccessibleLabel(*field, "Your answer, or do it in the tab and press Done");
    card->append(*field);
    std::weak_ptr<AgentRun> weak = m_run;
    // The field can be held by plain pointer because it lives in the same card as the buttons that
    // use it. Its text is copied before answer() is called, as the answer may lead update() to
    // remove this card and the field with it.
    auto send = [weak, field] {
        const std::string text = field->get_text();
        if (auto run = weak.lock())
            run->answer(text.empty() ? "Done." : text);
    };
    // Return in the field does the same as Done.
    field->signal_activate().connect(send);
    auto* buttons = Gtk::make_managed<CardButtonRow>();
    auto skipQuestion = [weak] {
        if (auto run = weak.lock())
            run->answer("");
    };
    auto* skip = Gtk::make_managed<Gtk::Button>("Skip");
    setControlSize(*skip, ControlSize::Small);
    skip->signal_clicked().connect(skipQuestion);
    buttons->start().append(*skip);
    // Offered only if the run has a tab when the card is built. The click looks the tab up again,
    // because it may have been closed since.
    if (m_run->tab()) {
        auto* show = Gtk::make_managed<Gtk::Button>("Show Tab");
        setControlSize(*show, ControlSize::Small);
        show->signal_clicked().connect([weak] {
            auto run = weak.lock();
            auto* w = run ? run->window() : nullptr;
            if (auto* t = run ? run->tab() : nullptr; w && t)
                w->selectTab(*t);
        });
        buttons->end().append(*show);
    }
    auto* done = Gtk::make_managed<Gtk::Button>("Done");
    setButtonStyle(*done, ButtonEmphasis::Prominent);
    setControlSize(*done, ControlSize::Small);
    done->signal_clicked().connect(send);
    buttons->end().append(*done);
    card->append(*buttons);
    // Escape skips the question, as Skip does.
    dismissOnEscape(*card, skipQuestion, CardReturn::Passes);
    m_bottom.append(*card);
    // The answer field takes the keyboard, so that the user can type the answer at once.
    takeKeyboardFromUserWithTheAgent(*card, *field, m_run);
}

// Builds the end of a run that is no longer active: its summary, the pages it visited, and a row
// with Undo and the log. It is built again when canUndo() changes, which is how the Undo button
// comes and goes.
void RunCard::buildSummary()
{
    auto* divider = Gtk::make_managed<Gtk::Separator>(Gtk::Orientation::HORIZONTAL);
    divider->set_opacity(0.6);
    m_bottom.append(*divider);
    auto* summary = Gtk::make_managed<MarkdownView>(m_links);
    summary->setText(m_run->summary());
    m_bottom.append(*summary);
    // With no visits to list, the heading is left out too.
    const auto visits = listedVisits(m_run->visited());
    if (!visits.empty()) {
        auto* pages = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 3);
        pages->append(*label("PAGES VISITED", "vimek-run-pages-head", false));
        for (const auto& visit : visits) {
            // A page without a title is named by its host, so the link is never blank for that
            // reason.
            const std::string title = visit.title.empty() ? displayHost(visit.url) : visit.title;
            auto* link = Gtk::make_managed<Gtk::Button>(title);
            link->set_has_frame(false);
            link->add_css_class("vimek-run-page");
            link->set_halign(Gtk::Align::START);
            // One line each: a long title ends in "…" within the card.
            if (auto* text = dynamic_cast<Gtk::Label*>(link->get_child()))
                text->set_ellipsize(Pango::EllipsizeMode::END);
            // The accessible name carries the whole title, even where the visible one is
            // shortened.
            setAccessibleLabel(*link, title);
            // The link handler and the address are copied into the button, because the list of
            // visits ends with this function. The handler may be empty, so it is tested before the
            // call.
            link->signal_clicked().connect([links = m_links, url = visit.url] {
                if (links)
                    links(url);
            });
            pages->append(*link);
        }
        m_bottom.append(*pages);
    }
    auto* row = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 6);
    std::weak_ptr<AgentRun> weak = m_run;
    if (m_run->canUndo()) {
        auto* undo = Gtk::make_managed<Gtk::Button>("Undo");
        setControlSize(*undo, ControlSize::Small);
        undo->set_tooltip_text("Close the tabs it opened and take your tab back to where it started. Anything it sent "
                               "can't be unsent.");
        // Only tells the run to undo. The card itself is redrawn by update() when the run reports
        // the change.
        undo->signal_clicked().connect([weak] {
            if (auto run = weak.lock())
                run->undo();
        });
        row->append(*undo);
    }
    if (m_run->undone())
        row->append(*label("Undone", "vimek-run-undone", false));
    // Takes the free width, so Run Log sits at the trailing edge whether or not Undo or "Undone"
    // comes before it.
    auto* space = Gtk::make_managed<Gtk::Box>();
    space->set_hexpand(true);
    row->append(*space);
    auto* log = Gtk::make_managed<Gtk::Button>("Run Log");
    setControlSize(*log, ControlSize::Small);
    log->signal_clicked().connect([] { showAgentLog(); });
    row->append(*log);
    m_bottom.append(*row);
}

} // namespace vimek::gtk
