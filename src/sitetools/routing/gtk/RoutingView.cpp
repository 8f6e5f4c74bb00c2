/*
 * Shows the routing rules as a list of rows under a small form that adds a rule. Data goes round
 * in one direction: add() hands a whole new list to the store, the store's change signal calls
 * sync(), and sync() brings the rows into line with the store's list. Rows are kept by rule id, so
 * a change updates the widgets already there instead of building them anew. The rows refer to the
 * store and to the view's own copy of the choices, so both must stay alive while rows exist.
 */
#include "sitetools/routing/gtk/RoutingView.h"

#include "sitetools/routing/gtk/RouteRuleRow.h"
#include "ui/gtk/Accessibility.h"
#include "ui/gtk/ChoiceWidget.h"

#include <gtkmm/image.h>
#include <gtkmm/label.h>
#include <gtkmm/separator.h>

#include <set>

namespace vimek::gtk {

RoutingView::RoutingView(Routing& routing, RoutingChoices choices)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 14)
    , m_routing(routing)
    , m_choices(std::move(choices))
    , m_space(m_choices.activeSpace.value_or(Uuid::random()))
{
    add_css_class("vimek-routing");
    set_size_request(460, 300);
    for (auto margin : {&Gtk::Widget::set_margin_start, &Gtk::Widget::set_margin_end, &Gtk::Widget::set_margin_top,
             &Gtk::Widget::set_margin_bottom})
        (this->*margin)(18);

    auto* explanation = Gtk::make_managed<Gtk::Label>("Links to these sites open in the space you pick: from other "
                                                      "apps, from Ctrl-clicks and from new windows. The first rule "
                                                      "that matches wins.");
    explanation->set_wrap(true);
    explanation->set_xalign(0);
    explanation->add_css_class("dim-label");
    append(*explanation);

    auto* addRow = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
    m_pattern.set_placeholder_text("github.com or *.github.com/docs");
    m_pattern.set_text(routingPanelPattern(m_choices));
    m_pattern.set_hexpand(true);
    setAccessibleLabel(m_pattern, "New rule pattern");
    m_pattern.signal_activate().connect([this] { add(); });
    m_pattern.signal_changed().connect(
        [this] { m_add.set_sensitive(!trimmedRoutePattern(m_pattern.get_text()).empty()); });
    addRow->append(m_pattern);
    auto* space = Gtk::make_managed<Choice<Uuid>>(
        Binding<Uuid>{[this] { return m_space; },
            [this](const Uuid& id) {
                // Stored before the signal goes out, so whoever reads the binding in response gets
                // the new space.
                m_space = id;
                m_spaceChanged.emit();
            },
            &m_spaceChanged},
        ChoiceOptions<Uuid>{m_choices.spaces});
    space->set_size_request(130, -1);
    setAccessibleLabel(*space, "Space for the new rule");
    addRow->append(*space);
    m_add.set_label("Add");
    setAccessibleLabel(m_add, "Add");
    // The field was filled before its changed handler was connected, so the button's first state
    // has to be set by hand.
    m_add.set_sensitive(!trimmedRoutePattern(m_pattern.get_text()).empty());
    m_add.signal_clicked().connect([this] { add(); });
    addRow->append(m_add);
    append(*addRow);

    append(*Gtk::make_managed<Gtk::Separator>());

    m_scroller.set_child(m_list);
    m_scroller.set_vexpand(true);
    m_scroller.set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::AUTOMATIC);
    append(m_scroller);

    auto* icon = Gtk::make_managed<Gtk::Image>();
    icon->set_from_icon_name("mail-send-receive-symbolic");
    icon->set_pixel_size(26);
    icon->add_css_class("dim-label");
    hideFromAccessibility(*icon);
    auto* title = Gtk::make_managed<Gtk::Label>("No rules yet");
    title->add_css_class("heading");
    auto* hint = Gtk::make_managed<Gtk::Label>("Try github.com to a space named Work.");
    hint->add_css_class("dim-label");
    m_empty.append(*icon);
    m_empty.append(*title);
    m_empty.append(*hint);
    m_empty.set_valign(Gtk::Align::CENTER);
    m_empty.set_vexpand(true);
    append(m_empty);

    m_changed = m_routing.changed().connect([this] { sync(); });
    sync();
}

// The handler captures this view, and a sigc::connection does not disconnect itself when
// destroyed.
RoutingView::~RoutingView() { m_changed.disconnect(); }

// The pointer is borrowed: it dangles once sync() drops the row of a rule that has left the store.
RouteRuleRow* RoutingView::row(const Uuid& ruleID) const
{
    auto it = m_rows.find(ruleID);
    return it == m_rows.end() ? nullptr : it->second.get();
}

void RoutingView::add()
{
    // Enter in the field gets here even while the Add button is insensitive, so the pattern is
    // checked again.
    std::string pattern = trimmedRoutePattern(m_pattern.get_text());
    if (pattern.empty())
        return;
    auto rules = m_routing.rules();
    // The first matching rule wins, so a new rule goes to the front, ahead of the older ones.
    rules.insert(rules.begin(), RouteRule{Uuid::random(), pattern, m_space, true});
    m_routing.setRules(std::move(rules));
    m_pattern.set_text("");
}

void RoutingView::sync()
{
    const auto& rules = m_routing.rules();
    std::set<Uuid> keep;
    for (const auto& rule : rules)
        keep.insert(rule.id);
    for (auto it = m_rows.begin(); it != m_rows.end();) {
        if (keep.contains(it->first)) {
            ++it;
            continue;
        }
        // The map owns the row, so it leaves the box before erase() destroys it.
        m_list.remove(*it->second);
        it = m_rows.erase(it);
    }
    // Walks the rules in order, with `previous` as the row that must stand just before the current
    // one; null means the front. With rows A, B, C and rules C, A, B, only C is moved: after that
    // A already follows C, and B follows A.
    Gtk::Widget* previous = nullptr;
    for (const auto& rule : rules) {
        auto& slot = m_rows[rule.id];
        if (!slot) {
            slot = std::make_unique<RouteRuleRow>(m_routing, m_choices, rule);
            gtk_box_insert_child_after(m_list.gobj(), GTK_WIDGET(slot->gobj()), previous ? previous->gobj() : nullptr);
        } else {
            slot->update(rule);
            if (slot->get_prev_sibling() != previous)
                gtk_box_reorder_child_after(m_list.gobj(), GTK_WIDGET(slot->gobj()), previous ? previous->gobj() : nullptr);
        }
        previous = slot.get();
    }
    m_scroller.set_visible(!rules.empty());
    m_empty.set_visible(rules.empty());
}

} // namespace vimek::gtk
