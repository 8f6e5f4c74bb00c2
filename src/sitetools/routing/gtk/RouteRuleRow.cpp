/*
 * Shows one routing rule as a row with a switch, a pattern field, a space choice and a delete
 * button. User input goes through edit(), which changes the rule in a copy of the full list and
 * hands that to Routing. update() carries a rule the other way, into m_rule and the widgets. The
 * rule's id ties the row to the list, so its position there doesn't matter.
 */
#include "sitetools/routing/gtk/RouteRuleRow.h"

#include "ui/gtk/Accessibility.h"

#include <gtkmm/image.h>

#include <algorithm>

namespace vimek::gtk {

RouteRuleRow::RouteRuleRow(Routing& routing, const RoutingChoices& choices, const RouteRule& rule)
    : Gtk::Box(Gtk::Orientation::HORIZONTAL, 8)
    , m_routing(routing)
    , m_choices(choices)
    , m_rule(rule)
{
    setAccessibleLabel(m_on, "Use this rule");
    // Set before the handler is connected, so the starting value doesn't count as an edit.
    m_on.setOn(rule.on, Animate::No);
    m_on.set_valign(Gtk::Align::CENTER);
    m_on.flipped().connect([this](bool on) { edit([on](RouteRule& r) { r.on = on; }); });
    append(m_on);

    m_pattern.set_placeholder_text("pattern");
    m_pattern.set_text(rule.pattern);
    m_pattern.set_hexpand(true);
    setAccessibleLabel(m_pattern, "Pattern");
    m_pattern.signal_changed().connect([this] {
        std::string text = m_pattern.get_text();
        // update() stores the rule before it writes the field, so text that came from the rule is
        // equal here and isn't sent back.
        if (text != m_rule.pattern)
            edit([&](RouteRule& r) { r.pattern = text; });
    });
    append(m_pattern);

    auto* arrow = Gtk::make_managed<Gtk::Image>();
    arrow->set_from_icon_name("go-next-symbolic");
    arrow->set_pixel_size(11);
    arrow->add_css_class("dim-label");
    hideFromAccessibility(*arrow);
    append(*arrow);

    append(m_choiceSlot);
    makeChoice();

    m_delete.set_has_frame(false);
    m_delete.set_icon_name("user-trash-symbolic");
    m_delete.add_css_class("dim-label");
    m_delete.set_tooltip_text("Delete this rule");
    setAccessibleLabel(m_delete, "Delete rule");
    m_delete.signal_clicked().connect([this] {
        auto rules = m_routing.rules();
        std::erase_if(rules, [&](const RouteRule& r) { return r.id == m_rule.id; });
        m_routing.setRules(std::move(rules));
    });
    append(m_delete);
    update(rule);
}

RouteRuleRow::~RouteRuleRow() = default;

// Builds the space choice anew, since its options are fixed when it is made. It reads m_rule,
// writes through edit() and is told of changes by m_ruleChanged.
void RouteRuleRow::makeChoice()
{
    if (m_choice)
        m_choiceSlot.remove(*m_choice);
    auto options = routeSpaceChoices(m_choices, m_rule.space);
    // With three spaces in the window, a fourth option can only be the missing one.
    m_choiceMissing = options.size() > m_choices.spaces.size();
    Binding<Uuid> binding{[this] { return m_rule.space; },
        [this](const Uuid& space) { edit([&](RouteRule& r) { r.space = space; }); }, &m_ruleChanged};
    m_choice = std::make_unique<Choice<Uuid>>(binding, ChoiceOptions<Uuid>{options});
    m_choice->set_size_request(130, -1);
    setAccessibleLabel(*m_choice, "Space");
    m_choiceSlot.append(*m_choice);
}

void RouteRuleRow::update(const RouteRule& rule)
{
    // Has to be compared before m_rule is overwritten in the next step.
    bool spaceMoved = rule.space != m_rule.space;
    m_rule = rule;
    if (m_on.on() != rule.on)
        m_on.setOn(rule.on);
    // Only a change made elsewhere is written into the field, so typing keeps its place.
    if (std::string(m_pattern.get_text()) != rule.pattern)
        m_pattern.set_text(rule.pattern);
    m_pattern.set_opacity(rule.on ? 1.0 : 0.5);
    bool missing = routeSpaceChoices(m_choices, rule.space).size() > m_choices.spaces.size();
    // A move between spaces the window has needs no new options; the signal below is enough.
    if (spaceMoved && missing != m_choiceMissing)
        makeChoice();
    // Sent after m_rule is set, because the choice reads its value from there.
    m_ruleChanged.emit();
}

void RouteRuleRow::edit(const std::function<void(RouteRule&)>& change)
{
    auto rules = m_routing.rules();
    auto it = std::find_if(rules.begin(), rules.end(), [&](const RouteRule& r) { return r.id == m_rule.id; });
    // The rule may have been deleted elsewhere; the edit is then dropped and nothing is stored.
    if (it == rules.end())
        return;
    change(*it);
    m_routing.setRules(std::move(rules));
}

} // namespace vimek::gtk
