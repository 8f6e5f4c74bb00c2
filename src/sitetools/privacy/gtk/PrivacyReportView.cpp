/*
 * Builds a scrolling column of labels and boxes once, then refills the changing parts from the
 * report's seven-day summary. The constructor and the report's change signal both lead to
 * update(), which sets the total, rebuilds the day bars and hands the two lists to fillList(). The
 * Clear button calls the report and leaves redrawing to that signal. The containers are members,
 * while bars and rows are managed widgets replaced on each redraw.
 */
#include "sitetools/privacy/gtk/PrivacyReportView.h"

#include "sitetools/privacy/PrivacyReportTexts.h"
#include "ui/gtk/Accessibility.h"

#include <gtkmm/separator.h>

#include <algorithm>

namespace vimek::gtk {

namespace {

// The label is managed: the caller has to append it to a container, which then owns it.
Gtk::Label* label(const std::string& text, const char* css = nullptr)
{
    auto* l = Gtk::make_managed<Gtk::Label>(text);
    l->set_xalign(0);
    if (css)
        l->add_css_class(css);
    return l;
}

} // namespace

PrivacyReportView::PrivacyReportView(PrivacyReport& report)
    : m_report(report)
{
    add_css_class("vimek-privacy-report");
    set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::AUTOMATIC);
    set_size_request(380, 420);
    m_stack.set_margin(20);

    auto* header = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 2);
    m_total.set_xalign(0);
    m_total.add_css_class("vimek-report-total");
    m_total.add_css_class("title-1");
    m_total.add_css_class("numeric");
    m_caption.set_xalign(0);
    m_caption.add_css_class("dim-label");
    header->append(m_total);
    header->append(m_caption);
    m_stack.append(*header);

    m_week.set_homogeneous(true);
    m_week.set_size_request(-1, 90);
    m_week.set_valign(Gtk::Align::END);
    m_stack.append(m_week);

    // The pairs hold pointers because the two boxes are members that update() refills later; the
    // wrapping part and its heading are managed and never change.
    for (auto [box, title] : {std::pair{&m_sites, "Most tracked sites"}, std::pair{&m_trackers, "Most common trackers"}}) {
        auto* part = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 6);
        part->append(*label(title, "heading"));
        part->append(*box);
        m_stack.append(*part);
    }

    auto* footer = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
    auto* note = label("Counted while ad and tracker blocking is on. Private windows aren't counted.", "dim-label");
    note->set_wrap(true);
    note->set_hexpand(true);
    footer->append(*note);
    setAccessibleLabel(m_clear, "Clear");
    m_clear.set_valign(Gtk::Align::CENTER);
    m_clear.signal_clicked().connect([this] { m_report.clear(); });
    footer->append(m_clear);
    m_stack.append(*footer);

    set_child(m_stack);
    // The signal reports changes alone, so the first contents need the direct call to update()
    // below.
    m_changed = m_report.changed().connect([this] { update(); });
    update();
}

PrivacyReportView::~PrivacyReportView()
{
    // The report is held by reference and can outlive the view; a connection left in place would
    // call update() on a destroyed object.
    m_changed.disconnect();
}

void PrivacyReportView::update()
{
    auto totals = m_report.summary(7);
    m_total.set_text(groupedCount(totals.total));
    m_caption.set_text(privacyCaption(totals.total));
    setAccessibleLabel(m_total, groupedCount(totals.total) + " " + privacyCaption(totals.total));

    // Removing the first child brings the next one to the front, so the loop ends when the box is
    // empty.
    while (auto* child = m_week.get_first_child())
        m_week.remove(*child);
    // Starting at 1 keeps the peak above zero in a week without counts. Days of 0, 4 and 10 give a
    // peak of 10; seven zeros give 1.
    std::int64_t peak = 1;
    for (const auto& [day, count] : totals.days)
        peak = std::max(peak, count);
    for (const auto& [day, count] : totals.days) {
        auto* column = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 4);
        // Aligned to the bottom, columns of different heights share one base line.
        column->set_valign(Gtk::Align::END);
        auto* bar = Gtk::make_managed<Gtk::Box>();
        bar->add_css_class("vimek-report-bar");
        bar->add_css_class(count > 0 ? "vimek-report-bar-on" : "vimek-report-bar-off");
        bar->set_size_request(-1, static_cast<int>(privacyBarHeight(count, peak)));
        column->append(*bar);
        auto* weekday = label(narrowWeekday(day.weekday), "dim-label");
        // label() aligns text to the left; this puts the weekday back under the middle of its bar.
        weekday->set_xalign(0.5);
        column->append(*weekday);
        std::string tip = std::to_string(count) + " on " + fullWeekday(day.weekday);
        column->set_tooltip_text(tip);
        setAccessibleLabel(*column, tip);
        m_week.append(*column);
    }
    fillList(m_sites, totals.sites);
    fillList(m_trackers, totals.trackers);
    m_clear.set_sensitive(totals.total > 0);
}

// Shows the first six entries in the order given, so nine entries make six rows and two make two.
// An empty list gets a single line of text instead.
void PrivacyReportView::fillList(Gtk::Box& list, const std::vector<std::pair<std::string, std::int64_t>>& entries)
{
    while (auto* child = list.get_first_child())
        list.remove(*child);
    if (entries.empty()) {
        list.append(*label("Nothing yet. Browse a bit.", "dim-label"));
        return;
    }
    for (size_t i = 0; i < std::min<size_t>(entries.size(), 6); ++i) {
        auto* row = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
        auto* name = label(entries[i].first);
        name->set_hexpand(true);
        // A long name is cut on screen, but the row's accessible label below still holds it in
        // full.
        name->set_ellipsize(Pango::EllipsizeMode::END);
        row->append(*name);
        auto* count = label(std::to_string(entries[i].second), "dim-label");
        count->add_css_class("numeric");
        row->append(*count);
        setAccessibleLabel(*row, entries[i].first + ", " + std::to_string(entries[i].second));
        list.append(*row);
        list.append(*Gtk::make_managed<Gtk::Separator>());
    }
}

} // namespace vimek::gtk
