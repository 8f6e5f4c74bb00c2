/*
 * Shows the archived and recently closed tabs in a searchable panel and brings a clicked one back.
 * The constructor builds the fixed parts once: header, search field and scrolled list. sync() then
 * empties and refills the list from the browser and the current query, on construction, after each
 * search change and on each change the browser signals. Rows therefore live only until the next
 * sync, and a row's click keeps copies of what it needs and does its work from the main loop's
 * idle time. Opening and closing stay with the browser; the panel only asks it through
 * setArchiveOpen.
 */
#include "sidebar/gtk/ArchivePanel.h"

#include "model/Browser.h"
#include "platform/HostNames.h"
#include "sidebar/ArchiveSearch.h"
#include "sidebar/gtk/SidebarIcons.h"
#include "ui/RelativeDate.h"
#include "ui/gtk/Accessibility.h"
#include "ui/gtk/TooltipText.h"

#include <gtkmm/eventcontrollermotion.h>
#include <gtkmm/image.h>

#include <sigc++/adaptors/track_obj.h>

#include <glibmm/main.h>

namespace vimek {

ArchivePanel::ArchivePanel(Browser& browser)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 10)
    , m_browser(browser)
{
    add_css_class("vimek-archive-panel");
    set_margin(14);
    // The 14-point margins on both sides make up the 28, so the panel takes 340 in all: 312 for
    // the content plus 2 * 14.
    set_size_request(340 - 28, -1);

    m_title.set_text("Archive");
    m_title.add_css_class("vimek-archive-title");
    m_title.set_hexpand(true);
    m_title.set_xalign(0);
    m_header.append(m_title);
    m_clear.set_label("Clear");
    m_clear.add_css_class("vimek-small");
    setTooltip(m_clear, "Forget every archived tab");
    // Clear leaves nothing to look at here, and its Undo is on the window's toast: the panel
    // closes, so that the first click on Undo runs it instead of only closing the panel.
    m_clear.signal_clicked().connect([this] {
        m_browser.clearArchive();
        m_browser.setArchiveOpen(false);
    });
    m_header.append(m_clear);
    append(m_header);

    // GTK 4.8's search entry is no GtkEntry; its placeholder is a property of its own.
    g_object_set(m_search.gobj(), "placeholder-text", "Search archived tabs", nullptr);
    setAccessibleLabel(m_search, "Search archived tabs");
    m_search.signal_search_changed().connect([this] { sync(); });
    // The field takes Escape: it empties the search first, then closes the panel.
    m_search.signal_stop_search().connect([this] {
        // Emptying the field counts as a search change, so the full list returns without a call to
        // sync() here.
        if (m_search.get_text().empty())
            m_browser.setArchiveOpen(false);
        else
            m_search.set_text("");
    });
    append(m_search);

    m_scroll.set_size_request(-1, 320);
    // No sideways scrolling: the rows have to fit the width, which is why their labels are cut
    // with an ellipsis.
    m_scroll.set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::AUTOMATIC);
    m_scroll.set_child(m_list);
    append(m_scroll);

    // Opened, the panel takes typing as a search.
    signal_map().connect([this] { m_search.grab_focus(); });
    m_changed = m_browser.signalChanged().connect(sigc::track_obj([this] { sync(); }, *this));
    sync();
}

// Disconnecting here, before the members are destroyed, keeps a late change signal from running
// sync() on widgets that are already gone. The tracking on the slot takes effect only later, when
// the base class is torn down.
ArchivePanel::~ArchivePanel() { m_changed.disconnect(); }

Gtk::Widget* ArchivePanel::makeHeader(const std::string& title)
{
    auto* label = Gtk::make_managed<Gtk::Label>(title);
    label->add_css_class("vimek-archive-section");
    label->set_xalign(0);
    label->set_margin_top(8);
    label->set_margin_bottom(2);
    label->set_margin_start(6);
    return label;
}

// The flag tells the two sources apart: an archived record goes back through restoreArchivedTab
// and a recently closed one through reopenClosedTab.
Gtk::Widget* ArchivePanel::makeRow(const TabRecord& record, bool archived)
{
    auto* button = Gtk::make_managed<Gtk::Button>();
    button->add_css_class("flat");
    button->add_css_class("vimek-archive-row");
    auto* row = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 9);
    auto* icon = makeSymbolImage("globe", 14);
    hideFromAccessibility(*icon);
    icon->set_size_request(16, -1);
    row->append(*icon);
    auto* texts = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 0);
    texts->set_hexpand(true);
    auto* name = Gtk::make_managed<Gtk::Label>(archiveRowName(record));
    name->add_css_class("vimek-archive-name");
    // The age is worked out when the row is made, so it moves on only at the next sync.
    auto* detail = Gtk::make_managed<Gtk::Label>(
        displayHost(record.url) + " · " + relativeDateText(record.lastActive, m_browser.time().now()));
    detail->add_css_class("vimek-archive-detail");
    for (Gtk::Label* label : {name, detail}) {
        label->set_xalign(0);
        label->set_single_line_mode(true);
        label->set_ellipsize(Pango::EllipsizeMode::END);
        texts->append(*label);
    }
    row->append(*texts);
    auto* back = makeSymbolImage("arrow.uturn.backward", 10);
    // The arrow is a hover hint: the motion controller on the button shows it while the pointer is
    // over the row. It is hidden from assistive tools, since the button has a label of its own.
    back->set_visible(false);
    hideFromAccessibility(*back);
    row->append(*back);
    button->set_child(*row);
    auto motion = Gtk::EventControllerMotion::create();
    motion->signal_enter().connect([back](double, double) { back->set_visible(true); });
    motion->signal_leave().connect([back] { back->set_visible(false); });
    button->add_controller(motion);
    // The row shows only the host, so the tooltip gives the full address.
    setTooltip(*button, record.url);
    setAccessibleLabel(*button, archiveRowLabel(record));
    // The panel is rebuilt by what the click does; the record is brought back once the
    // click has been handled.
    std::weak_ptr<Browser> weak = m_browser.weak_from_this();
    // The record is captured by value because the row, and the list it was made from, may be gone
    // by the time the idle callback runs. The weak pointer doesn't keep the browser alive: if the
    // window closes first, the lock fails and nothing happens.
    button->signal_clicked().connect([weak, record, archived] {
        Glib::signal_idle().connect_once([weak, record, archived] {
            auto b = weak.lock();
            if (!b)
                return;
            if (archived)
                b->restoreArchivedTab(record, Select::Yes);
            else
                b->reopenClosedTab(record);
            b->setArchiveOpen(false);
        });
    });
    return button;
}

void ArchivePanel::sync()
{
    // Clear follows the archive itself, not the search: it stays when a query matches nothing, and
    // recently closed tabs alone don't bring it up.
    m_clear.set_visible(!m_browser.archive().empty());
    // The first child is asked for again on each round, because removing one changes which child
    // is first. The rows are managed widgets, so taking them out of the list also frees them.
    while (Gtk::Widget* child = m_list.get_first_child())
        m_list.remove(*child);
    std::string query = m_search.get_text();
    auto archived = archivedMatches(m_browser, query);
    auto closed = recentlyClosedMatches(m_browser, query);
    // The note stands in for both sections, whether nothing is stored or the query matches
    // nothing; its headline is chosen from the query.
    if (archived.empty() && closed.empty()) {
        auto* note = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 6);
        note->set_margin_top(24);
        note->set_margin_bottom(24);
        auto* icon = makeSymbolImage("archivebox", 22);
        icon->add_css_class("dim-label");
        hideFromAccessibility(*icon);
        note->append(*icon);
        auto* headline = Gtk::make_managed<Gtk::Label>(archiveEmptyNote(query));
        headline->add_css_class("vimek-archive-empty");
        note->append(*headline);
        auto* hint = Gtk::make_managed<Gtk::Label>(
            "Clear sets today's tabs aside here. Settings › Tabs can archive tabs you leave alone.");
        hint->add_css_class("vimek-archive-detail");
        hint->set_wrap(true);
        hint->set_justify(Gtk::Justification::CENTER);
        hint->set_max_width_chars(40);
        note->append(*hint);
        m_list.append(*note);
        return;
    }
    // A section's heading is added only when it has rows, so a query that matches only closed tabs
    // shows no "ARCHIVED" line.
    if (!archived.empty()) {
        m_list.append(*makeHeader("ARCHIVED"));
        for (const auto& r : archived)
            m_list.append(*makeRow(r, true));
    }
    if (!closed.empty()) {
        m_list.append(*makeHeader("RECENTLY CLOSED"));
        for (const auto& r : closed)
            m_list.append(*makeRow(r, false));
    }
}

} // namespace vimek
