/*
 * Shows the tabs that look finished in a floating panel, each with a switch, and archives those
 * left on. showCloseDone() finds the picks and supplies the callbacks; the view keeps one on/off
 * flag per pick, and each flip refreshes the archive button through update(). Pressing that button
 * collects the chosen ids, closes the panel and hands them on.
 */
#include "tabtools/gtk/CloseDoneView.h"

#include "model/Browser.h"
#include "platform/HostNames.h"
#include "sidebar/gtk/FaviconView.h"
#include "ui/gtk/Accessibility.h"
#include "ui/PanelTable.h"
#include "ui/gtk/FloatingPanels.h"
#include "tabtools/gtk/PanelParts.h"
#include "ui/gtk/VimekButton.h"
#include "ui/gtk/VimekSwitch.h"

#include <gtkmm/label.h>

#include <algorithm>

namespace vimek::gtk {

// m_on runs parallel to m_picks, index for index. It is sized from m_picks, not from the
// parameter, which has been moved from by then; this relies on m_picks being declared first.
CloseDoneView::CloseDoneView(Browser& window, std::vector<FinishedTab> picks,
    std::function<void(std::vector<Uuid>)> archive, std::function<void()> close)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 12)
    , m_picks(std::move(picks))
    , m_on(m_picks.size(), true)
{
    set_margin(20);
    auto* header = Gtk::make_managed<Gtk::Label>("These look finished");
    header->add_css_class("title-2");
    header->set_xalign(0);
    append(*header);
    auto* explanation
        = Gtk::make_managed<Gtk::Label>("They go to the Archive, so nothing is lost. Untick any you still need.");
    explanation->set_wrap(true);
    explanation->set_xalign(0);
    explanation->add_css_class("dim-label");
    append(*explanation);

    auto* list = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 2);
    for (size_t i = 0; i < m_picks.size(); ++i) {
        // Picks hold ids, not pointers, so each is looked up again and may no longer resolve.
        Tab* tab = window.tab(m_picks[i].id);
        if (!tab)
            continue;
        auto* row = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 9);
        row->set_margin_top(5);
        row->set_margin_bottom(5);
        row->set_margin_start(4);
        row->set_margin_end(4);
        auto* icon = Gtk::make_managed<FaviconView>(*tab, window.settings(), 16);
        icon->set_size_request(15, 15);
        icon->set_valign(Gtk::Align::CENTER);
        hideFromAccessibility(*icon);
        auto* texts = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 1);
        texts->set_hexpand(true);
        std::string name = tab->displayTitle();
        // An untitled tab goes by its host, so that both the row and its switch have a name.
        if (name.empty())
            name = displayHost(tab->record().url);
        auto* title = Gtk::make_managed<Gtk::Label>(name);
        auto* why = Gtk::make_managed<Gtk::Label>(m_picks[i].why);
        for (auto* label : { title, why }) {
            label->set_xalign(0);
            label->set_single_line_mode(true);
            label->set_ellipsize(Pango::EllipsizeMode::END);
            texts->append(*label);
        }
        why->add_css_class("dim-label");
        auto* toggle = Gtk::make_managed<SwitchTrack>();
        // Set before the handler is connected, and matching the initial true in m_on.
        toggle->setOn(true, Animate::No);
        toggle->set_valign(Gtk::Align::CENTER);
        setAccessibleLabel(*toggle, name);
        toggle->flipped().connect([this, i](bool on) {
            m_on[i] = on;
            update();
        });
        row->append(*icon);
        row->append(*texts);
        row->append(*toggle);
        list->append(*row);
    }
    appendScrollingList(*this, *list);
    // The button starts without text; update() writes it, so m_archive must be set before the
    // first call below.
    m_archive = &appendButtonRow(*this, "", close, [this, archive, close] {
        // The ids are read from the flags at the time of the press. They are gathered before the
        // panel closes, and the steps after that use only the local list and captured callbacks.
        std::vector<Uuid> ids;
        for (size_t i = 0; i < m_picks.size(); ++i)
            if (m_on[i])
                ids.push_back(m_picks[i].id);
        close();
        archive(std::move(ids));
    });
    update();
}

void CloseDoneView::update()
{
    // With one flag on the button reads "Archive 1 Tab", with three "Archive 3 Tabs"; with none it
    // is disabled.
    size_t n = static_cast<size_t>(std::ranges::count(m_on, true));
    std::string text = "Archive " + std::to_string(n) + (n == 1 ? " Tab" : " Tabs");
    if (auto* label = dynamic_cast<Gtk::Label*>(m_archive->get_child()))
        label->set_text(text);
    // Set along with the visible text, so that screen readers hear the same count.
    setAccessibleLabel(*m_archive, text);
    m_archive->set_sensitive(n > 0);
}

void showCloseDone(Browser& window)
{
    auto picks = findFinishedTabs(window, window.time().now());
    if (picks.empty())
        return window.showToast("Nothing looks finished. Your tabs are all in use.");
    // Taken while picks still holds its entries, as the list is moved into the view further down.
    int height = closeDonePanelHeight(picks.size());
    // The panel's callback does not keep the browser window alive; if that is gone when the button
    // is pressed, nothing is archived.
    std::weak_ptr<Browser> weak = window.weak_from_this();
    auto close = [] {
        // Looks the panel up by name at the time of closing, and does nothing if there is none.
        if (Gtk::Window* panel = floatingPanel("closedone"))
            panel->set_visible(false);
    };
    auto archive = [weak](std::vector<Uuid> ids) {
        if (auto b = weak.lock())
            archiveFinishedTabs(*b, ids);
    };
    // The panel opens tall enough for every row its screen and the largest size leave room
    // for; beyond that its list scrolls.
    showFloatingPanel("closedone", "Close Tabs I'm Done With", 440, height,
        Gtk::make_managed<CloseDoneView>(window, std::move(picks), std::move(archive), close), closeDonePanelMostHeight);
}

} // namespace vimek::gtk
