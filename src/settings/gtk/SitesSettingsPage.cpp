/*
 * Turns the stored site rules and zooms into one flat vector of lines for a SitesList, and builds
 * the routing rules' section around the same summary row that the boosts use. Control comes back
 * through the settings: the list's actions change them, and a change of "siteRules" has the lines
 * built afresh and shown again in the same list.
 */
#include "settings/gtk/SitesSettingsPage.h"

#include "model/Browser.h"
#include "platform/Settings.h"
#include "settings/SitesSettings.h"
#include "settings/gtk/SitesList.h"
#include "ui/gtk/Accessibility.h"
#include "ui/gtk/Row.h"
#include "ui/gtk/Section.h"
#include "ui/gtk/VimekButton.h"

#include <glibmm/main.h>
#include <gtkmm/button.h>
#include <gtkmm/label.h>

namespace vimek::gtk {

namespace {

// One row that counts a store and opens its editor; the count follows the store.
class SummaryRow : public Row {
public:
    SummaryRow(const std::string& title, VimekButton& open, StoreSummary summary,
        std::function<std::string(std::size_t)> hint)
        : Row(title, std::nullopt, open)
        , m_summary(std::move(summary))
        , m_hint(std::move(hint))
    {
        // Any part of the summary may be unset: without `open` a click does nothing, without
        // `changed` the hint stays as first written, and without `count` the hint is worded for 0.
        open.signal_clicked().connect([this] {
            if (m_summary.open)
                m_summary.open();
        });
        if (m_summary.changed)
            m_changed = m_summary.changed->connect([this] { update(); });
        update();
    }
    // The store's signal can outlive the row, and a sigc::connection does not let go by itself, so
    // the slot holding `this` is cut here.
    ~SummaryRow() override { m_changed.disconnect(); }

private:
    void update() { setHint(m_hint(m_summary.count ? m_summary.count() : 0)); }

    // A copy, so the caller's summary may go once the row is built. The signal is held only by
    // pointer and must exist at that time.
    StoreSummary m_summary;
    std::function<std::string(std::size_t)> m_hint;
    sigc::connection m_changed;
};

// The page's lines: the boosts, then each site's hidden elements, then each site's zoom.
std::vector<SitesLine> sitesLines(const Settings& settings, const std::vector<sites_page::ZoomRow>& zooms)
{
    std::vector<SitesLine> lines;
    lines.push_back({SitesLine::Kind::Whole, "boosts"});
    lines.push_back({SitesLine::Kind::Heading, "Hidden elements", "Ctrl+Shift+H, then click a box away. It stays gone on that site."});
    auto sites = sites_page::hiddenSites(settings);
    if (sites.empty())
        lines.push_back({SitesLine::Kind::Empty, "Nothing yet."});
    for (auto& site : sites)
        lines.push_back({SitesLine::Kind::HiddenSite, std::move(site.host), {}, std::move(site.selectors)});
    lines.push_back({SitesLine::Kind::Heading, "Page zoom", "Ctrl++ and Ctrl+− are remembered per site."});
    if (zooms.empty())
        lines.push_back({SitesLine::Kind::Empty, "Every site at 100%."});
    for (const auto& zoom : zooms)
        lines.push_back({SitesLine::Kind::Zoom, zoom.host, zoom.percent});
    // The boosts line is put in unconditionally and each section without sites gets an empty text,
    // so front() and back() are there even with nothing stored.
    lines.front().startsPage = true;
    lines.back().endsPage = true;
    // Each section's pieces make one card.
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].kind == SitesLine::Kind::Heading || lines[i].kind == SitesLine::Kind::Whole)
            continue;
        lines[i].opensCard = lines[i - 1].kind == SitesLine::Kind::Heading;
        lines[i].closesCard = i + 1 == lines.size() || lines[i + 1].kind == SitesLine::Kind::Heading;
    }
    return lines;
}

} // namespace

Gtk::Widget* makeSitesSettingsPage(Browser& browser, const StoreSummary& boosts)
{
    Settings& settings = browser.settings();
    SitesList::Actions actions;
    // Takes the summary by value, since the list may call this long after the caller's `boosts` is
    // gone. Each call makes a new section.
    actions.whole = [boosts](const std::string&) -> Gtk::Widget* {
        auto* boost = Gtk::make_managed<Section>(
            "Boosts", "Make a site yours: colours, fonts, hidden clutter, your own CSS and script. Saved per site.");
        boost->add(*Gtk::make_managed<SummaryRow>("Boost this site", *Gtk::make_managed<VimekButton>("Open Editor"), boosts, sites_page::boostsHint));
        return boost;
    };
    // The actions hold the settings by reference, so the settings must outlive the list.
    actions.forget = [&settings](const std::string& host) { sites_page::forget(settings, host); };
    actions.showAgain
        = [&settings](const std::string& host, const std::string& selector) { sites_page::showAgain(settings, host, selector); };
    auto* list = Gtk::make_managed<SitesList>(std::move(actions));
    // The zooms are read when the page is made; the hidden elements follow their store.
    auto zooms = std::make_shared<std::vector<sites_page::ZoomRow>>(sites_page::zoomRows(settings));
    list->show(sitesLines(settings, *zooms));
    // Drawn again after the click that changed the list has finished with its button.
    auto refill = std::make_shared<sigc::connection>();
    // Both slots are tracked on the list: once it is destroyed, neither a later change nor a
    // waiting idle call reaches it.
    settings.changed("siteRules").connect(sigc::track_obj([list, &settings, zooms, refill] {
        // Drops a redraw still waiting, so three changes in a row before the loop is idle end in
        // one show(), with the rules as they are by then.
        refill->disconnect();
        *refill = Glib::signal_idle().connect(sigc::track_obj([list, &settings, zooms] {
            list->show(sitesLines(settings, *zooms));
            // False takes the idle source away after its single run.
            return false;
        }, *list));
    }, *list));
    return list;
}

Gtk::Widget* makeRoutingSettingsSection(const StoreSummary& rules)
{
    auto* section = Gtk::make_managed<Section>(
        "Air Traffic Control", "Send links from a site to the space where it belongs, wherever you click them.");
    section->add(*Gtk::make_managed<SummaryRow>("Rules", *Gtk::make_managed<VimekButton>("Manage Rules…"), rules, sites_page::rulesHint));
    return section;
}

} // namespace vimek::gtk
