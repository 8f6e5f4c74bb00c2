#pragma once

#include "agent/AgentRun.h"
#include "ai/panel/gtk/MarkdownView.h"

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/entry.h>
#include <gtkmm/label.h>

#include <sigc++/connection.h>

#include <memory>
#include <optional>

namespace vimek::gtk {

class AgentControls;

// One agent run in the assistant's conversation: the task, a live status line, the plan,
// the steps, warnings, the thought, the pending approval or question, the controls, and at
// the end the summary, the pages visited, Undo and the run log.
class RunCard : public Gtk::Box {
public:
    RunCard(std::shared_ptr<AgentRun> run, LinkHandler links);
    ~RunCard() override;

    static void showLog();

private:
    void update();
    void updateStatus();
    void buildApproval(const AgentApproval& approval);
    void buildQuestion(const std::string& question);
    void buildSummary();
    // The composer of the assistant panel that holds this card, if any.
    Gtk::Widget* composer();

    std::shared_ptr<AgentRun> m_run;
    LinkHandler m_links;
    Gtk::Label m_goal;
    Gtk::Label m_status;
    Gtk::Button m_tabButton;
    Gtk::Box m_plan{Gtk::Orientation::VERTICAL, 4};
    Gtk::Box m_planRows{Gtk::Orientation::VERTICAL, 4};
    bool m_planOpen = true;
    Gtk::Label m_warning;
    Gtk::Box m_steps{Gtk::Orientation::VERTICAL, 7};
    Gtk::Label m_thought;
    Gtk::Box m_bottom{Gtk::Orientation::VERTICAL, 10};
    AgentControls* m_controls = nullptr;
    // What the bottom shows now, so it is rebuilt only when that changes.
    std::optional<Uuid> m_shownApproval;
    std::optional<std::string> m_shownQuestion;
    bool m_shownSummary = false;
    bool m_shownUndo = false;
    std::size_t m_shownSteps = 0;
    std::vector<AgentStepState> m_shownStates;
    std::vector<std::string> m_shownPlan;
    sigc::connection m_changed;
    sigc::connection m_clock;
};

} // namespace vimek::gtk
