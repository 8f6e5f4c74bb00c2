#pragma once

#include "agent/AgentRun.h"
#include "agent/RunCardText.h"
#include "ui/gtk/LoopingAnimation.h"
#include "ui/gtk/TabAdornments.h"

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/drawingarea.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>
#include <gtkmm/overlay.h>

#include <sigc++/connection.h>

#include <memory>

namespace vimek::gtk {

// Review (while it waits, compact only), Pause or Resume, Take Over and Stop.
class AgentControls : public Gtk::Box {
public:
    AgentControls(std::shared_ptr<AgentRun> run, bool compact);
    ~AgentControls() override;

private:
    void update();
    Gtk::Button* button(const RunSymbol& control, std::function<void()> action);

    std::shared_ptr<AgentRun> m_run;
    bool m_compact;
    Gtk::Button* m_review = nullptr;
    Gtk::Button* m_pause = nullptr;
    Gtk::Button* m_resume = nullptr;
    sigc::connection m_changed;
};

// What lies over the page of a tab the agent uses: the glowing edge, the box around the
// element it is about to act on, and the pill with the step and the controls.
class AgentGlow final : public TabAdornment {
public:
    explicit AgentGlow(Browser& browser);
    ~AgentGlow() override;
    Gtk::Widget& widget() override { return m_edge; }
    Gtk::Widget* upperWidget() override { return &m_pill; }
    void show(Tab* tab) override;
    // Which of its animations run now.
    IndicatorMotion running() const;

private:
    void update();
    void followRun();
    void drawEdge(const Cairo::RefPtr<Cairo::Context>& cr, int width, int height);

    Browser& m_browser;
    Tab* m_tab = nullptr;
    std::shared_ptr<AgentRun> m_run;
    Gtk::DrawingArea m_edge;
    Gtk::Box m_pill{Gtk::Orientation::HORIZONTAL, 8};
    Gtk::DrawingArea m_mark;
    Gtk::Label m_label;
    AgentControls* m_controls = nullptr;
    // The run the controls act on; a later run in the tab gets controls of its own.
    std::shared_ptr<AgentRun> m_controlsRun;
    IndicatorMotion m_motion;
    LoopingAnimation m_edgePulse{m_edge};
    LoopingAnimation m_highlightPulse{m_edge};
    LoopingAnimation m_markTurn{m_mark};
    sigc::connection m_tabChanged;
    sigc::connection m_runChanged;
    sigc::connection m_toastChanged;
    sigc::connection m_runStarted;
};

// The mark on the favicon of a tab the agent uses, with an orange dot while it waits.
class AgentBadge final : public TabAdornment {
public:
    explicit AgentBadge(Browser& browser);
    ~AgentBadge() override;
    Gtk::Widget& widget() override { return m_area; }
    void show(Tab* tab) override;
    bool turning() const { return m_markTurn.running(); }

private:
    void update();

    Browser& m_browser;
    Tab* m_tab = nullptr;
    std::shared_ptr<AgentRun> m_run;
    Gtk::DrawingArea m_area;
    bool m_waiting = false;
    bool m_working = false;
    LoopingAnimation m_markTurn{m_area};
    sigc::connection m_tabChanged;
    sigc::connection m_runChanged;
    sigc::connection m_runStarted;
};

} // namespace vimek::gtk
