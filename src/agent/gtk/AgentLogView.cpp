/*
 * Builds the panel that lists logged runs, and registers the agent's widgets with the rest of the
 * GTK interface. Opening the panel reads the log once, and fill() turns the entries into a header
 * and a scrolling list of rows. showClear() and fill() call each other, so a confirmed deletion
 * rebuilds the same box in its empty form. The list is a snapshot: nothing in it listens for later
 * runs. installAgentViews() is the one-time setup that loads the style sheet and hands over the
 * factories for run cards, page overlays and favicon badges.
 */
#include "agent/gtk/AgentLogView.h"

#include "agent/AgentLog.h"
#include "agent/AgentRuns.h"
#include "agent/gtk/AgentIndicators.h"
#include "agent/gtk/RunCard.h"
#include "ai/panel/gtk/AgentPanelHooks.h"
#include "ai/panel/gtk/ItemRow.h"
#include "platform/OutsideText.h"
#include "ui/gtk/Accessibility.h"
#include "ui/gtk/FloatingPanels.h"
#include "ui/gtk/SelectableText.h"
#include "ui/gtk/StyleSheets.h"

#include <glibmm/datetime.h>
#include <gtkmm/cssprovider.h>
#include <gtkmm/scrolledwindow.h>
#include <gtkmm/viewport.h>

namespace vimek::gtk {

namespace {

// Asked again for each read and each clear instead of being kept. The path is empty when there is
// no shared AgentRuns.
std::filesystem::path logPath()
{
    auto* runs = AgentRuns::shared();
    return runs ? runs->services().logPath : std::filesystem::path();
}

// Builds one collapsed entry: a flat button with the outcome, goal and time, and under it a detail
// box that the button opens and closes. The button has to stay the row's first child, because
// showAgentLog() takes that child as the widget to focus.
Gtk::Widget* logRow(const AgentLog::Entry& e)
{
    auto* row = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 6);
    row->add_css_class("vimek-log-row");
    auto* button = Gtk::make_managed<Gtk::Button>();
    button->set_has_frame(false);
    auto* line = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 6);
    // Only the exact outcome "done" gets the check mark and the accent colour; any other string
    // gets the cross and the dimmed style.
    auto* outcome = Gtk::make_managed<Gtk::Label>(e.outcome == "done" ? "\u2714" : "\u2715");
    outcome->add_css_class(e.outcome == "done" ? "vimek-agent-done" : "dim-label");
    hideFromAccessibility(*outcome);
    line->append(*outcome);
    auto* texts = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 2);
    // The text is cut before layout and the label then shows two lines at most, so a very long
    // goal neither costs much to lay out nor stretches the row.
    auto* goal = Gtk::make_managed<Gtk::Label>(shownOutsideText(e.goal, 300));
    goal->set_xalign(0);
    goal->set_wrap(true);
    goal->set_lines(2);
    goal->set_ellipsize(Pango::EllipsizeMode::END);
    texts->append(*goal);
    // Given an argument, create_now_local() converts that Unix time to the local zone instead of
    // taking the present moment. "%x" then prints the date in the form the user's locale prefers.
    auto when = Glib::DateTime::create_now_local(static_cast<gint64>(e.date.unix()));
    auto* sub = Gtk::make_managed<Gtk::Label>(when.format("%x %H:%M") + " \u00b7 " + std::to_string(e.steps.size()) + " steps");
    sub->set_xalign(0);
    sub->add_css_class("dim-label");
    texts->append(*sub);
    texts->set_hexpand(true);
    line->append(*texts);
    button->set_child(*line);
    setAccessibleLabel(*button, shownOutsideText(e.goal, 300));
    row->append(*button);
    auto* detail = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 3);
    // Steps are numbered from 1 for the reader, so index 0 becomes "1. ".
    for (std::size_t i = 0; i < e.steps.size(); ++i) {
        auto* step = Gtk::make_managed<Gtk::Label>(std::to_string(i + 1) + ". " + shownOutsideText(e.steps[i], 500));
        step->set_xalign(0);
        step->set_wrap(true);
        makeSelectable(*step);
        step->add_css_class("dim-label");
        detail->append(*step);
    }
    // An entry without a summary gets no empty label. The summary asks for its line breaks to be
    // kept and has a larger limit than a step, 4000 against 500.
    if (!e.summary.empty()) {
        auto* summary = Gtk::make_managed<Gtk::Label>(shownOutsideText(e.summary, 4000, OutsideLines::Kept));
        summary->set_xalign(0);
        summary->set_wrap(true);
        makeSelectable(*summary);
        detail->append(*summary);
    }
    // Rows start closed, so the list opens as a compact column of goals.
    detail->set_visible(false);
    row->append(*detail);
    // The plain pointer holds because the button and the detail box sit in the same row and go
    // away together.
    button->signal_clicked().connect([detail] { detail->set_visible(!detail->get_visible()); });
    return row;
}

// Declared ahead because the two functions need each other: showClear() refills the view after a
// deletion, and fill() puts the Clear button in the header.
void fill(Gtk::Box& view, const std::vector<AgentLog::Entry>& entries);

// The header's Clear, and the question it asks first: the log cannot come back once it
// is gone, so a Return that happens to land on Clear only asks, with Cancel the default.
void showClear(Gtk::Box& header, Gtk::Box& view, std::size_t runs)
{
    // Emptying the header first lets this function serve both as the first setup and as the way
    // back from the question.
    while (auto* child = header.get_first_child())
        header.remove(*child);
    // An empty box that expands takes the free width and pushes Clear to the trailing edge.
    auto* space = Gtk::make_managed<Gtk::Box>();
    space->set_hexpand(true);
    header.append(*space);
    auto* clearButton = Gtk::make_managed<Gtk::Button>("Clear");
    setAccessibleLabel(*clearButton, "Clear the run log");
    clearButton->signal_clicked().connect([&header, &view, runs] {
        // This takes the clicked button itself out of the header. The signal emission in progress
        // holds its own reference to the button until the handler returns.
        while (auto* child = header.get_first_child())
            header.remove(*child);
        // With runs at 1 the question is "Delete the run shown here?", with 12 it is "Delete all
        // 12 runs shown here?".
        auto* question = Gtk::make_managed<Gtk::Label>(runs == 1 ? std::string("Delete the run shown here?")
                                                                 : "Delete all " + std::to_string(runs) + " runs shown here?");
        question->set_xalign(0);
        question->set_wrap(true);
        question->set_hexpand(true);
        header.append(*question);
        auto* cancel = Gtk::make_managed<Gtk::Button>("Cancel");
        cancel->signal_clicked().connect([&header, &view, runs] {
            // showClear() appends the Clear button last, so the last child is the new Clear, and
            // the keyboard returns to where it was before the question.
            showClear(header, view, runs);
            if (auto* again = header.get_last_child())
                again->grab_focus();
        });
        auto* confirm = Gtk::make_managed<Gtk::Button>("Delete Runs");
        confirm->add_css_class("destructive-action");
        // Captures only the view, because fill() discards the header along with this button. The
        // log is cleared first; the view is then rebuilt from an empty list, without reading the
        // file again.
        confirm->signal_clicked().connect([&view] {
            AgentLog::clear(logPath());
            fill(view, {});
        });
        auto* buttons = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 6);
        buttons->append(*cancel);
        buttons->append(*confirm);
        header.append(*buttons);
        // Comes after the buttons are in the header, since a widget outside a window cannot take
        // the focus.
        cancel->grab_focus();
    });
    header.append(*clearButton);
}

// Replaces whatever the box holds, so it can be called again on a filled one. The rows take what
// they show from the entries and keep no reference to them, so the vector need only last until
// this returns; both callers pass a temporary.
void fill(Gtk::Box& view, const std::vector<AgentLog::Entry>& entries)
{
    while (auto* child = view.get_first_child())
        view.remove(*child);
    auto* header = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
    header->set_margin_start(18);
    header->set_margin_end(18);
    header->set_margin_top(entries.empty() ? 8 : 10);
    header->set_margin_bottom(entries.empty() ? 8 : 10);
    // An empty log has nothing to clear. The header is still added, and then only its margins
    // show, as space above the hint.
    if (!entries.empty())
        showClear(*header, view, entries.size());
    view.append(*header);
    if (entries.empty()) {
        auto* empty = Gtk::make_managed<Gtk::Label>("Runs appear here: what the agent did, step by step, and the pages "
                                                    "it visited. Kept on this computer only.");
        empty->set_wrap(true);
        empty->set_xalign(0);
        empty->set_margin_start(18);
        empty->set_margin_end(18);
        empty->add_css_class("dim-label");
        view.append(*empty);
        return;
    }
    // The scroller takes the height that is left, so the header stays in place while the rows
    // move.
    auto* scroll = Gtk::make_managed<Gtk::ScrolledWindow>();
    scroll->set_vexpand(true);
    auto* list = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 10);
    list->set_margin_start(18);
    list->set_margin_end(18);
    list->set_margin_bottom(18);
    // Rows keep the order of the entries; the first one is where the keyboard starts.
    for (const auto& e : entries)
        list->append(*logRow(e));
    // The list cannot scroll by itself, so GTK wraps it in a Viewport. showAgentLog() has to look
    // through that wrapper to find the rows.
    scroll->set_child(*list);
    view.append(*scroll);
}

// One sheet serves the cards, the pill, the badge and the log rows, so a class renamed here must
// also be renamed where add_css_class() uses it. Neutral surfaces are mixed from currentColor, as
// in alpha(currentColor, 0.05), and so follow the text colour in light and dark themes.
constexpr const char* css = R"(
.vimek-run-card { padding: 12px; border-radius: 12px; background: alpha(currentColor, 0.035); border: 1px solid alpha(currentColor, 0.07); }
.vimek-run-card.vimek-run-active { border-color: rgba(138, 107, 255, 0.35); }
.vimek-run-goal { font-size: 13px; font-weight: 600; }
.vimek-run-status { font-size: 11px; opacity: 0.7; }
.vimek-run-needs-you { color: #ff9500; opacity: 1; }
.vimek-run-failed { color: #ff3b30; opacity: 1; }
.vimek-run-tab, .vimek-run-page { color: rgb(138, 107, 255); font-size: 11px; padding: 0; min-height: 0; }
.vimek-run-plan-header { font-size: 9.5px; font-weight: 700; letter-spacing: 0.7px; opacity: 0.5; padding: 0; min-height: 0; }
.vimek-run-plan-number { color: rgb(138, 107, 255); font-size: 10px; font-weight: 600; }
.vimek-run-plan-step, .vimek-agent-why, .vimek-run-thought { font-size: 11.5px; opacity: 0.7; }
.vimek-run-thought { font-style: italic; }
.vimek-run-warning { color: #ff9500; font-size: 11.5px; padding: 8px; border-radius: 8px; background: rgba(255, 149, 0, 0.09); }
.vimek-agent-step { font-size: 12px; }
.vimek-agent-step-active { font-size: 12px; font-weight: 500; }
.vimek-agent-done { color: rgb(138, 107, 255); }
.vimek-agent-blocked { color: #ff9500; }
.vimek-agent-failed { color: #ff3b30; }
.vimek-run-pages-head { font-size: 9.5px; font-weight: 700; letter-spacing: 0.7px; opacity: 0.5; }
.vimek-approval-card { padding: 12px; border-radius: 11px; background: rgba(255, 149, 0, 0.07); border: 1px solid rgba(255, 149, 0, 0.35); }
.vimek-approval-head { color: #ff9500; font-size: 10.5px; font-weight: 700; }
.vimek-approval-site { font-size: 10.5px; font-weight: 500; padding: 0 7px; border-radius: 9px; background: alpha(currentColor, 0.07); }
.vimek-approval-title { font-size: 13.5px; font-weight: 600; }
.vimek-approval-detail { font-size: 12px; opacity: 0.7; }
.vimek-approval-fields { padding: 9px; border-radius: 8px; background: alpha(currentColor, 0.05); }
.vimek-approval-field-name { font-size: 11px; opacity: 0.7; }
.vimek-approval-field-value { font-size: 11.5px; font-weight: 500; font-family: monospace; }
.vimek-question-card { padding: 12px; border-radius: 11px; background: rgba(138, 107, 255, 0.07); border: 1px solid rgba(138, 107, 255, 0.3); }
.vimek-question-head { color: rgb(138, 107, 255); font-size: 10.5px; font-weight: 700; }
.vimek-agent-pill { padding: 0 6px 0 12px; border-radius: 18px; border: 1px solid alpha(currentColor, 0.08); box-shadow: 0 4px 10px rgba(0, 0, 0, 0.15); }
.vimek-agent-pill-label { font-size: 12px; font-weight: 500; }
.vimek-agent-mark { color: rgb(138, 107, 255); }
.vimek-agent-badge { transform: translate(4px, 4px); }
.vimek-log-row { padding: 12px; border-radius: 10px; background: alpha(currentColor, 0.05); }
)";

} // namespace

void showAgentLog()
{
    auto* view = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL);
    view->set_vexpand(true);
    // The box is filled before the panel gets it, so the search for the first row below finds its
    // widgets in place.
    fill(*view, AgentLog::read(logPath()));
    auto& panel = showFloatingPanel("agentlog", "Agent Runs", 460, 520, view);
    // The keyboard starts on the newest run, not on Clear above it.
    Gtk::Widget* first = nullptr;
    // Goes down from the view through the scroller, viewport and list to the first row, and takes
    // that row's button. An empty log has no scroller, so nothing is found and the panel's focus
    // is left alone.
    for (auto* child = view->get_first_child(); child && !first; child = child->get_next_sibling())
        if (auto* scroll = dynamic_cast<Gtk::ScrolledWindow*>(child)) {
            Gtk::Widget* list = scroll->get_child();
            if (auto* viewport = dynamic_cast<Gtk::Viewport*>(list))
                list = viewport->get_child();
            if (auto* row = list ? list->get_first_child() : nullptr)
                first = row->get_first_child();
        }
    if (first)
        panel.set_focus(*first);
}

void installAgentStyles()
{
    // Application priority places these rules above the theme's and below the user's own style
    // sheet.
    installStyleSheet("agent", css, GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
}

void installAgentViews()
{
    // Later calls return at once, so the factory, hooks and adornments are set a single time.
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    installAgentStyles();
    // Returns a box instead of the card itself, since the run may not exist yet; the box keeps the
    // card's place in the conversation. Without a shared AgentRuns there is no view at all.
    setRunViewFactory([](AISession&, const AIItem& item, LinkHandler links) -> Gtk::Widget* {
        auto* runs = AgentRuns::shared();
        if (!runs)
            return nullptr;
        // The conversation shows the run's item just before the run starts: the card comes
        // as soon as the run does.
        auto* slot = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL);
        // True means the slot has its card, from now or from before; false means the run is not
        // there yet. The id and the link handler are copied, because this may be called long after
        // the item reference has ended.
        auto fillSlot = [slot, id = item.id, links](AgentRuns& all) {
            if (slot->get_first_child())
                return true;
            auto run = all.runForItem(id);
            if (!run)
                return false;
            slot->append(*Gtk::make_managed<RunCard>(run, links));
            return true;
        };
        if (!fillSlot(*runs)) {
            // The handler must end a connection that exists only once connect() has returned, so
            // both share it through a pointer. A run started for another item leaves the slot
            // empty and the handler connected. track_obj ties the handler to the slot: if the
            // conversation drops the slot first, the connection ends with it, and the captured
            // pointer is not used again.
            auto connection = std::make_shared<sigc::connection>();
            *connection = runs->runStarted().connect(sigc::track_obj([fillSlot, connection](Browser&) {
                if (auto* all = AgentRuns::shared(); all && fillSlot(*all))
                    connection->disconnect();
            }, *slot));
        }
        return slot;
    });
    // "Agent Runs…" in the assistant's More menu and the Run log row of the AI settings
    // open the same log panel as the run card's link.
    setAgentPanelHooks({.runCard = {}, .showRuns = [](Browser&) { showAgentLog(); }});
    // These are factories: each call builds a new object for the given browser, and the caller
    // owns it.
    auto& adornments = TabAdornments::shared();
    adornments.pageOverlay = [](Browser& browser) { return std::make_unique<AgentGlow>(browser); };
    adornments.faviconBadge = [](Browser& browser) { return std::make_unique<AgentBadge>(browser); };
}

} // namespace vimek::gtk
