#pragma once

#include "sitetools/routing/Routing.h"
#include "sitetools/routing/RoutingPanelModel.h"
#include "ui/gtk/ChoiceWidget.h"
#include "ui/gtk/VimekSwitch.h"

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/entry.h>

namespace vimek::gtk {

// One rule of the routing panel. Its controls write through to the rule in the store and
// follow the store when the rule changes elsewhere.
class RouteRuleRow final : public Gtk::Box {
public:
    RouteRuleRow(Routing& routing, const RoutingChoices& choices, const RouteRule& rule);
    ~RouteRuleRow() override;

    void update(const RouteRule& rule);
    Gtk::Entry& patternField() { return m_pattern; }
    SwitchTrack& toggle() { return m_on; }
    Gtk::Button& deleteButton() { return m_delete; }
    const std::string& spaceTitle() const { return m_choice->title(); }

private:
    void edit(const std::function<void(RouteRule&)>& change);
    void makeChoice();

    Routing& m_routing;
    const RoutingChoices& m_choices;
    RouteRule m_rule;
    SwitchTrack m_on;
    Gtk::Entry m_pattern;
    Gtk::Box m_choiceSlot;
    std::unique_ptr<Choice<Uuid>> m_choice;
    bool m_choiceMissing = false;
    Gtk::Button m_delete;
    sigc::signal<void()> m_ruleChanged;
};

} // namespace vimek::gtk
