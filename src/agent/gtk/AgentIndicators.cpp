/*
 * Draws the agent's marks over a page and on a favicon, and builds the buttons that steer a run.
 * The glow and the badge work alike: show() sets the tab, and update() takes the window's current
 * run from AgentRuns and works out everything visible from tab and run together. A change of
 * either, or a newly started run, leads back to update(); the draw functions only read what it
 * left. The glow makes compact controls while a run is live in its tab. Handlers capture `this`,
 * so each destructor disconnects the signals of objects that can outlive the widget.
 */
#include "agent/gtk/AgentIndicators.h"

#include "agent/AgentRuns.h"
#include "agent/RunCardText.h"
#include "model/Browser.h"
#include "tab/Tab.h"
#include "ui/Motion.h"
#include "ui/SymbolIcons.h"
#include "ui/gtk/Accessibility.h"
#include "ui/gtk/VimekButton.h"
#include "ui/gtk/CairoShapes.h"

#include <cmath>

namespace vimek::gtk {

namespace {

constexpr double accentR = 0.54, accentG = 0.42, accentB = 1.0;
// The pill's distance from the page's bottom edge, and while the window shows a toast: the
// toast stands 22 above the window's bottom edge and is at most two lines tall, so the pill
// rises above it rather than lie under it.
constexpr int pillMargin = 16;
constexpr int pillMarginOverToast = 84;

// A star with four points, each `size` away from the centre. Both control points of each curve lie
// at the centre, which pulls the sides inward.
void drawSparkle(const Cairo::RefPtr<Cairo::Context>& cr, double cx, double cy, double size)
{
    cr->set_source_rgb(accentR, accentG, accentB);
    cr->move_to(cx, cy - size);
    cr->curve_to(cx, cy, cx, cy, cx + size, cy);
    cr->curve_to(cx, cy, cx, cy, cx, cy + size);
    cr->curve_to(cx, cy, cx, cy, cx - size, cy);
    cr->curve_to(cx, cy, cx, cy, cx, cy - size);
    cr->fill();
}

// The agent's mark: the sparkle, and around it, while the run works, an arc that fades in
// along its length and turns once a second.
void drawMark(const Cairo::RefPtr<Cairo::Context>& cr, double size, bool arc, double turn)
{
    const double c = size / 2;
    if (arc) {
        // One pixel short of the edge, so the outer half of the 1.6 wide line (0.8) still fits in
        // the area.
        const double radius = c - 1;
        const double start = 2 * M_PI * turn;
        constexpr int pieces = 24;
        cr->set_line_width(1.6);
        cr->set_line_cap(Cairo::Context::LineCap::ROUND);
        // A stroke has a single colour here, so the fade is made of 24 short strokes. Together
        // they cover 0.7 of the circle, 252 degrees or 10.5 each, and their opacity rises from
        // 1/24 to 1 at the leading end.
        for (int i = 0; i < pieces; ++i) {
            double from = start + 2 * M_PI * 0.7 * i / pieces;
            double to = start + 2 * M_PI * 0.7 * (i + 1) / pieces;
            cr->set_source_rgba(accentR, accentG, accentB, static_cast<double>(i + 1) / pieces);
            cr->arc(c, c, radius, from, to);
            cr->stroke();
        }
    }
    drawSparkle(cr, c, c, size * 0.3);
}

// The pointer drawn at the bottom right of the box around the next element.
void drawCursor(const Cairo::RefPtr<Cairo::Context>& cr, double x, double y, double scale)
{
    cr->save();
    cr->translate(x, y);
    // Scaled after the move, so the pointer's tip, at (0, 0) in the path, stays on (x, y) at any
    // scale.
    cr->scale(scale, scale);
    cr->move_to(0, 0);
    cr->line_to(0, 16);
    cr->line_to(4.5, 12);
    cr->line_to(7.5, 18);
    cr->line_to(10, 17);
    cr->line_to(7, 11);
    cr->line_to(12, 11);
    cr->close_path();
    cr->set_source_rgba(0, 0, 0, 0.5);
    cr->set_line_width(2);
    // Keeps the path for the white fill, which then covers the inner half of the dark line and
    // leaves one unit of outline around the pointer.
    cr->stroke_preserve();
    cr->set_source_rgb(1, 1, 1);
    cr->fill();
    cr->restore();
}

} // namespace

AgentControls::AgentControls(std::shared_ptr<AgentRun> run, bool compact)
    : Gtk::Box(Gtk::Orientation::HORIZONTAL, compact ? 2 : 6)
    , m_run(std::move(run))
    , m_compact(compact)
{
    add_css_class("vimek-agent-controls");
    // The click handlers hold the run weakly and do nothing once it is gone; m_run is the one
    // reference these controls keep.
    std::weak_ptr<AgentRun> weak = m_run;
    if (compact) {
        m_review = Gtk::make_managed<Gtk::Button>("Review");
        m_review->add_css_class("vimek-agent-review");
        m_review->signal_clicked().connect([weak] {
            if (auto run = weak.lock(); run && run->window())
                run->window()->setAIOpen(true);
        });
        append(*m_review);
    }
    // Buttons appear in the order of these calls. Pause and Resume are kept because update() swaps
    // them; Take Over and Stop stay visible throughout.
    m_pause = button(runSymbol::pause, [weak] {
        if (auto run = weak.lock())
            run->pause();
    });
    m_resume = button(runSymbol::resume, [weak] {
        if (auto run = weak.lock())
            run->resume();
    });
    button(runSymbol::takeOver, [weak] {
        if (auto run = weak.lock())
            run->takeOver();
    });
    button(runSymbol::stop, [weak] {
        if (auto run = weak.lock())
            run->stop();
    });
    // Connected after the buttons exist, since update() uses m_pause and m_resume without a check.
    // The direct call then sets the first visibility, before the run reports any change.
    m_changed = m_run->changed().connect([this] { update(); });
    update();
}

AgentControls::~AgentControls()
{
    m_changed.disconnect();
}

Gtk::Button* AgentControls::button(const RunSymbol& control, std::function<void()> action)
{
    const std::string symbol = control.symbol, title = control.what;
    auto* b = Gtk::make_managed<Gtk::Button>();
    auto* icon = Gtk::make_managed<Gtk::Image>();
    icon->set_from_icon_name(iconNameForSymbol(symbol));
    // Icon and label are hidden from assistive technology because the button itself carries the
    // title, which would otherwise be read twice.
    hideFromAccessibility(*icon);
    if (m_compact) {
        b->set_child(*icon);
        b->set_size_request(24, 24);
        b->set_has_frame(false);
    } else {
        auto* box = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 4);
        box->append(*icon);
        auto* label = Gtk::make_managed<Gtk::Label>(title);
        hideFromAccessibility(*label);
        box->append(*label);
        b->set_child(*box);
        // The small size, with its narrower padding: Pause, Take Over and Stop sit side by
        // side within the run card in the narrowest panel.
        setControlSize(*b, ControlSize::Small);
    }
    b->set_tooltip_text(title);
    setAccessibleLabel(*b, title);
    b->signal_clicked().connect(std::move(action));
    append(*b);
    return b;
}

void AgentControls::update()
{
    const auto phase = m_run->phase();
    // While a run waits, the compact controls show Review in place of Pause and Resume. The full
    // card has no Review button and keeps Pause in that phase.
    const bool review = m_compact && phase == AgentPhase::Waiting;
    if (m_review)
        m_review->set_visible(review);
    m_resume->set_visible(!review && phase == AgentPhase::Paused);
    m_pause->set_visible(!review && phase != AgentPhase::Paused);
}

AgentGlow::AgentGlow(Browser& browser)
    : m_browser(browser)
{
    // The drawing area lies over the page, so it must let clicks through to it.
    m_edge.set_can_target(false);
    m_edge.set_visible(false);
    m_edge.add_css_class("vimek-agent-glow");
    m_edge.set_hexpand(true);
    m_edge.set_vexpand(true);
    m_edge.set_draw_func([this](const Cairo::RefPtr<Cairo::Context>& cr, int width, int height) { drawEdge(cr, width, height); });

    m_pill.add_css_class("vimek-agent-pill");
    m_pill.set_halign(Gtk::Align::CENTER);
    m_pill.set_valign(Gtk::Align::END);
    // Set here for a toast that is already showing; the signal below only tells of later changes.
    m_pill.set_margin_bottom(browser.toast() ? pillMarginOverToast : pillMargin);
    m_toastChanged = browser.toastChanged().connect(
        [this] { m_pill.set_margin_bottom(m_browser.toast() ? pillMarginOverToast : pillMargin); });
    m_pill.set_size_request(-1, 36);
    m_mark.set_content_width(16);
    m_mark.set_content_height(16);
    m_mark.add_css_class("vimek-agent-mark");
    m_mark.set_draw_func([this](const Cairo::RefPtr<Cairo::Context>& cr, int width, int height) {
        drawMark(cr, std::min(width, height), m_motion.arcTurns, spinTurn(m_markTurn.elapsed(), 1.0));
    });
    hideFromAccessibility(m_mark);
    m_pill.append(m_mark);
    m_label.add_css_class("vimek-agent-pill-label");
    m_label.set_single_line_mode(true);
    m_label.set_ellipsize(Pango::EllipsizeMode::END);
    m_label.set_max_width_chars(40);
    m_label.set_xalign(0);
    m_pill.append(m_label);
    m_pill.set_visible(false);
    // Without a shared instance there is nothing to connect to, and update() then finds no run.
    if (auto* runs = AgentRuns::shared())
        m_runStarted = runs->runStarted().connect([this](Browser& window) {
            // The signal reports runs of all windows, so others are filtered out.
            if (&window == &m_browser)
                update();
        });
}

AgentGlow::~AgentGlow()
{
    m_toastChanged.disconnect();
    m_tabChanged.disconnect();
    m_runChanged.disconnect();
    m_runStarted.disconnect();
}

void AgentGlow::show(Tab* tab)
{
    // The former tab is let go first, so its later changes no longer reach this glow. A null tab
    // is allowed: update() then hides the edge and the pill.
    m_tabChanged.disconnect();
    m_tab = tab;
    if (tab)
        m_tabChanged = tab->changed().connect([this] { update(); });
    update();
}

void AgentGlow::drawEdge(const Cairo::RefPtr<Cairo::Context>& cr, int width, int height)
{
    // Without motion the edge and the box hold their strongest look.
    const double pulse = m_edgePulse.running() ? easedSwing(m_edgePulse.elapsed(), 1.3) : 1;
    // The border glows in the accent colour; a soft band inside it stands for the shadow,
    // wider and stronger as the edge pulses.
    const int bands = static_cast<int>(std::lround(2.5 + 3.5 * pulse));
    // Bands run from the edge inward, each 2 px further in, so width and height shrink by 4 per
    // step. At pulse 0 there are 3 bands, as 2.5 rounds up; at pulse 1 there are 6, with opacity
    // falling from 0.12 to 0.02.
    for (int i = 0; i < bands; ++i) {
        cr->set_source_rgba(accentR, accentG, accentB, (0.05 + 0.07 * pulse) * (bands - i) / bands);
        cr->set_line_width(2);
        roundedRectangle(cr, 1.25 + i * 2, 1.25 + i * 2, width - 2.5 - i * 4, height - 2.5 - i * 4, 10);
        cr->stroke();
    }
    cr->set_source_rgba(accentR, accentG, accentB, 0.5 + 0.45 * pulse);
    cr->set_line_width(2.5);
    roundedRectangle(cr, 1.25, 1.25, width - 2.5, height - 2.5, 10);
    cr->stroke();
    if (!m_run || !m_run->highlight())
        return;
    const double on = m_highlightPulse.running() ? easedSwing(m_highlightPulse.elapsed(), 0.6) : 1;
    const auto r = *m_run->highlight();
    // Leaves 4 px around the element on each side, but never goes below 16: an element 5 wide gets
    // a box of 16 rather than 13.
    const double w = std::max(16.0, r.width + 8);
    const double h = std::max(16.0, r.height + 8);
    const double glow = 4 + 6 * on;
    // Rings 2 px wide but 1 px apart, so neighbours overlap. Dividing the opacity by their number
    // keeps the total near 0.5: 4 rings at 0.125 when the pulse is lowest, 10 at 0.05 when it is
    // highest.
    for (int i = 1; i <= static_cast<int>(glow); ++i) {
        cr->set_source_rgba(accentR, accentG, accentB, 0.5 / glow);
        cr->set_line_width(2);
        roundedRectangle(cr, r.x - 4 - i, r.y - 4 - i, w + 2 * i, h + 2 * i, 6 + i);
        cr->stroke();
    }
    roundedRectangle(cr, r.x - 4, r.y - 4, w, h, 6);
    cr->set_source_rgba(accentR, accentG, accentB, 0.12);
    // The path is kept, so the outline below follows the same rectangle as the tint.
    cr->fill_preserve();
    cr->set_source_rgba(accentR, accentG, accentB, 1);
    cr->set_line_width(2);
    cr->stroke();
    // The tip sits 2 px inside the box's bottom right corner, and the pointer grows from 0.85 to
    // full size with the pulse.
    drawCursor(cr, r.x - 4 + w - 2, r.y - 4 + h - 2, 0.85 + 0.15 * on);
}

IndicatorMotion AgentGlow::running() const
{
    // Asks the animations themselves rather than m_motion, which holds what update() requested of
    // them.
    return {m_edgePulse.running(), m_markTurn.running(), m_highlightPulse.running()};
}

void AgentGlow::followRun()
{
    auto* runs = AgentRuns::shared();
    auto current = runs ? runs->currentRun(m_browser) : nullptr;
    // With the same run the existing connection stays. Comparing pointers is enough because m_run
    // keeps the old run alive, so a new one can't have its address.
    if (current == m_run)
        return;
    m_runChanged.disconnect();
    m_run = current;
    if (m_run)
        m_runChanged = m_run->changed().connect([this] { update(); });
}

void AgentGlow::update()
{
    // Must come first: the lines below judge m_run, which may have been replaced since the last
    // update.
    followRun();
    const bool owned = m_tab && m_tab->agentOwned();
    m_edge.set_visible(owned);
    m_pill.set_visible(owned);
    // The run counts only if it is active and works in the tab shown. A tab marked as the agent's
    // without such a run still gets the edge and the pill, but no motion and no controls.
    const bool live = owned && m_run && m_run->isActive() && m_run->tabID() == m_tab->id();
    m_motion = indicatorMotion(owned, live ? m_run.get() : nullptr);
    m_edgePulse.setRunning(m_motion.edgePulses);
    m_highlightPulse.setRunning(m_motion.highlightPulses);
    m_markTurn.setRunning(m_motion.arcTurns);
    m_mark.queue_draw();
    // Controls of a run that ended go before anything else, also when the tab is no longer
    // the agent's: kept, they would pause, take over or stop that run in the next one.
    if (m_controls && (!live || m_controlsRun != m_run)) {
        // The pill holds the managed widget, so removing it can destroy it; the pointer is cleared
        // at once, and that also lets the code below build controls for a new run.
        m_pill.remove(*m_controls);
        m_controls = nullptr;
        m_controlsRun.reset();
    }
    if (!owned)
        return;
    m_label.set_text(live ? onPageStatus(*m_run) : std::string("An AI agent is using this tab"));
    // Without a live run the pill only tells, and clicks go through to the page.
    m_pill.set_can_target(live);
    m_pill.set_margin_end(live ? 6 : 12);
    // Existing controls for the same run are kept across updates, so buttons are not rebuilt at
    // each step.
    if (live && !m_controls) {
        m_controls = Gtk::make_managed<AgentControls>(m_run, true);
        m_controlsRun = m_run;
        m_pill.append(*m_controls);
    }
    // The highlight box may have moved or gone even when no animation is running to redraw the
    // edge.
    m_edge.queue_draw();
}

AgentBadge::AgentBadge(Browser& browser)
    : m_browser(browser)
{
    m_area.set_content_width(13);
    m_area.set_content_height(13);
    m_area.set_halign(Gtk::Align::END);
    m_area.set_valign(Gtk::Align::END);
    // It hangs 4 px past the favicon's corner: moved there when drawn (the stylesheet's
    // transform), since a negative margin would ask for less room than its 13 px.
    m_area.set_visible(false);
    m_area.add_css_class("vimek-agent-badge");
    m_area.set_draw_func([this](const Cairo::RefPtr<Cairo::Context>& cr, int width, int height) {
        cr->set_source_rgb(1, 1, 1);
        // A white disc fills the area beneath the mark, so the favicon doesn't show through it.
        cr->arc(width / 2.0, height / 2.0, std::min(width, height) / 2.0, 0, 2 * M_PI);
        cr->fill();
        drawMark(cr, std::min(width, height), m_working, spinTurn(m_markTurn.elapsed(), 1.0));
        if (m_waiting) {
            cr->set_source_rgb(1.0, 0.58, 0.0);
            // A radius of 2.5 at this centre makes the dot touch the top and right edges of the
            // area.
            cr->arc(width - 2.5, 2.5, 2.5, 0, 2 * M_PI);
            cr->fill();
        }
    });
    if (auto* runs = AgentRuns::shared())
        m_runStarted = runs->runStarted().connect([this](Browser& window) {
            if (&window == &m_browser)
                update();
        });
}

AgentBadge::~AgentBadge()
{
    m_tabChanged.disconnect();
    m_runChanged.disconnect();
    m_runStarted.disconnect();
}

void AgentBadge::show(Tab* tab)
{
    // Showing the same tab again costs nothing while its signal is connected. The second test
    // matters when a tab was destroyed and a new one got its address: the connection is dead by
    // then, so the new tab is connected afresh.
    if (tab == m_tab && m_tabChanged.connected())
        return;
    m_tabChanged.disconnect();
    m_tab = tab;
    if (tab)
        m_tabChanged = tab->changed().connect([this] { update(); });
    update();
}

void AgentBadge::update()
{
    auto* runs = AgentRuns::shared();
    auto current = runs ? runs->currentRun(m_browser) : nullptr;
    if (current != m_run) {
        m_runChanged.disconnect();
        m_run = current;
        if (m_run)
            m_runChanged = m_run->changed().connect([this] { update(); });
    }
    const bool owned = m_tab && m_tab->agentOwned();
    m_area.set_visible(owned);
    const bool live = owned && m_run && m_run->isActive() && m_run->tabID() == m_tab->id();
    // Takes only the arc's flag, since the badge has no edge or box. It is false while the run is
    // paused or waiting.
    m_working = indicatorMotion(owned, live ? m_run.get() : nullptr).arcTurns;
    // Set before the early return, so the animation also stops when the badge is hidden.
    m_markTurn.setRunning(m_working);
    if (!owned)
        return;
    // Skipped for a hidden badge, whose old value is not drawn; it is worked out again once the
    // tab is the agent's.
    m_waiting = live && m_run->phase() == AgentPhase::Waiting;
    m_area.set_tooltip_text(badgeTooltip(live ? m_run.get() : nullptr));
    m_area.queue_draw();
}

} // namespace vimek::gtk
