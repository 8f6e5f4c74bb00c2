/*
 * Lays out an answer's cited pages as one row of buttons that scrolls sideways. Each call of
 * show() brings the whole list, which is compared with the one drawn last, so the row is rebuilt
 * only on a change. A click hands the session the page's number, not its address; the session is
 * held by reference and must outlive the chips.
 */
#include "ai/panel/gtk/SourceChips.h"

#include "ai/panel/gtk/SidewaysScroll.h"

#include "ai/AISession.h"
#include "platform/HostNames.h"
#include "ui/gtk/Accessibility.h"
#include "ui/gtk/VimekButton.h"

#include <gtkmm/button.h>
#include <gtkmm/label.h>

namespace vimek::gtk {

SourceChips::SourceChips(AISession& session)
    : m_session(session)
{
    // EXTERNAL lets the row grow wider than the view without a scrollbar; NEVER makes the view as
    // tall as its chips.
    set_policy(Gtk::PolicyType::EXTERNAL, Gtk::PolicyType::NEVER);
    scrollOnlySideways(*this);
    set_child(m_row);
    set_visible(false);
}

void SourceChips::show(const std::vector<std::pair<int, AISource>>& cited)
{
    set_visible(!cited.empty());
    if (cited == m_shown)
        return;
    m_shown = cited;
    // The chips are managed, so taking one out of the row destroys it.
    while (auto* child = m_row.get_first_child())
        m_row.remove(*child);
    for (const auto& [n, source] : cited) {
        auto* chip = Gtk::make_managed<Gtk::Button>();
        setPressStyle(*chip);
        chip->add_css_class("vimek-ai-source");
        chip->set_tooltip_text(source.url);
        auto* face = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 5);
        auto* number = Gtk::make_managed<Gtk::Label>(std::to_string(n));
        number->add_css_class("vimek-ai-source-number");
        face->append(*number);
        const auto title = source.title.empty() ? displayHost(source.url) : source.title;
        auto* label = Gtk::make_managed<Gtk::Label>(title);
        label->set_single_line_mode(true);
        label->set_ellipsize(Pango::EllipsizeMode::END);
        label->set_max_width_chars(20);
        face->append(*label);
        chip->set_child(*face);
        setAccessibleLabel(*chip, "Source " + std::to_string(n) + ": " + title);
        chip->signal_clicked().connect([this, n] { m_session.openSource(n, ""); });
        m_row.append(*chip);
    }
}

} // namespace vimek::gtk
