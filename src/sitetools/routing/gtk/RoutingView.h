#pragma once

#include "sitetools/routing/Routing.h"
#include "sitetools/routing/RoutingPanelModel.h"

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/entry.h>
#include <gtkmm/scrolledwindow.h>

#include <map>
#include <memory>

namespace vimek::gtk {

class RouteRuleRow;

// "Air Traffic Control": an explanation, a row that adds a rule, and the rules, each with
// its switch, pattern, space and delete button. Every edit writes the whole list at once.
class RoutingView final : public Gtk::Box {
public:
    RoutingView(Routing& routing, RoutingChoices choices);
    ~RoutingView() override;

    Gtk::Entry& patternField() { return m_pattern; }
    Gtk::Button& addButton() { return m_add; }
    RouteRuleRow* row(const Uuid& ruleID) const;
    void add();

private:
    void sync();

    Routing& m_routing;
    RoutingChoices m_choices;
    Uuid m_space;
    Gtk::Entry m_pattern;
    Gtk::Button m_add;
    Gtk::ScrolledWindow m_scroller;
    Gtk::Box m_list{Gtk::Orientation::VERTICAL, 8};
    Gtk::Box m_empty{Gtk::Orientation::VERTICAL, 6};
    std::map<Uuid, std::unique_ptr<RouteRuleRow>> m_rows;
    sigc::signal<void()> m_spaceChanged;
    sigc::connection m_changed;
};

} // namespace vimek::gtk
