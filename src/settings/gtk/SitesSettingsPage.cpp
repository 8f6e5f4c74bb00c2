#include "settings/gtk/SitesSettingsPage.h"

#include "model/Browser.h"
#include "settings/SitesSettings.h"
#include "ui/SymbolIcons.h"
#include "ui/gtk/Accessibility.h"
#include "ui/gtk/Row.h"
#include "ui/gtk/Section.h"
#include "ui/gtk/VimekButton.h"

#include <glibmm/main.h>
#include <gtkmm/button.h>
#include <gtkmm/label.h>
#include <gtkmm/separator.h>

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
        open.signal_clicked().connect([this] {
            if (m_summary.open)
                m_summary.open();
        });
        if (m_summary.changed)
            m_changed = m_summary.changed->connect([this] { update(); });
        update();
    }
    ~SummaryRow() override { m_changed.disconnect(); }

private:
    void update() { setHint(m_hint(m_summary.count ? m_summary.count() : 0)); }

    StoreSummary m_summary;
    std::function<std::string(std::size_t)> m_hint;
    sigc::connection m_changed;
};

Gtk::Label* secondary(const std::string& text, const char* cssClass = "vimek-settings-row-hint")
{
    auto* label = Gtk::make_managed<Gtk::Label>(text);
    label->add_css_class(cssClass);
    label->set_xalign(0);
    return label;
}

class HiddenElements : public Section {
public:
    explicit HiddenElements(Settings& settings)
        : Section("Hidden elements", "Ctrl+Shift+H, then click a box away. It stays gone on that site.")
        , m_settings(settings)
    {
        // Drawn again after the click that changed the list has finished with its button.
        m_changed = settings.changed("siteRules").connect([this] {
            m_refill.disconnect();
            m_refill = Glib::signal_idle().connect([this] {
                fill();
                return false;
            });
        });
        fill();
    }
    ~HiddenElements() override
    {
        m_changed.disconnect();
        m_refill.disconnect();
    }

private:
    void fill()
    {
        while (auto* child = content().get_first_child())
            content().remove(*child);
        auto sites = sites_page::hiddenSites(m_settings);
        if (sites.empty()) {
            auto* none = secondary("Nothing yet.");
            none->set_margin_top(10);
            none->set_margin_bottom(10);
            add(*none);
        }
        for (const auto& site : sites) {
            auto* block = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 4);
            block->set_margin_top(8);
            block->set_margin_bottom(8);
            auto* head = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 6);
            auto* host = Gtk::make_managed<Gtk::Label>(site.host);
            host->add_css_class("vimek-settings-row-title");
            host->set_xalign(0);
            host->set_hexpand(true);
            head->append(*host);
            auto* forget = Gtk::make_managed<VimekButton>("Forget");
            setAccessibleLabel(*forget, "Forget " + site.host);
            forget->signal_clicked().connect([this, h = site.host] { sites_page::forget(m_settings, h); });
            head->append(*forget);
            block->append(*head);
            for (const auto& selector : site.selectors) {
                auto* line = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 6);
                auto* text = secondary(selector);
                text->add_css_class("monospace");
                text->set_ellipsize(Pango::EllipsizeMode::MIDDLE);
                text->set_hexpand(true);
                line->append(*text);
                auto* again = Gtk::make_managed<Gtk::Button>();
                again->set_icon_name(iconNameForSymbol("xmark.circle"));
                again->set_has_frame(false);
                again->set_tooltip_text("Show it again");
                setAccessibleLabel(*again, "Show " + selector + " again on " + site.host);
                again->signal_clicked().connect(
                    [this, h = site.host, selector] { sites_page::showAgain(m_settings, h, selector); });
                line->append(*again);
                block->append(*line);
            }
            add(*block);
            add(*Gtk::make_managed<Gtk::Separator>(Gtk::Orientation::HORIZONTAL));
        }
    }

    Settings& m_settings;
    sigc::connection m_changed;
    sigc::connection m_refill;
};

Section* pageZoom(Settings& settings)
{
    auto* section = Gtk::make_managed<Section>("Page zoom", "Ctrl++ and Ctrl+− are remembered per site.");
    auto rows = sites_page::zoomRows(settings);
    if (rows.empty()) {
        auto* none = secondary("Every site at 100%.");
        none->set_margin_top(10);
        none->set_margin_bottom(10);
        section->add(*none);
    }
    for (const auto& row : rows)
        section->add(*Gtk::make_managed<Row>(row.host, std::nullopt, *secondary(row.percent)));
    return section;
}

} // namespace

Gtk::Widget* makeSitesSettingsPage(Browser& browser, const StoreSummary& boosts)
{
    auto* page = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 22);
    auto* boost = Gtk::make_managed<Section>(
        "Boosts", "Make a site yours: colours, fonts, hidden clutter, your own CSS and script. Saved per site.");
    boost->add(*Gtk::make_managed<SummaryRow>("Boost this site", *Gtk::make_managed<VimekButton>("Open Editor"), boosts, sites_page::boostsHint));
    page->append(*boost);
    page->append(*Gtk::make_managed<HiddenElements>(browser.settings()));
    page->append(*pageZoom(browser.settings()));
    return page;
}

Gtk::Widget* makeRoutingSettingsSection(const StoreSummary& rules)
{
    auto* section = Gtk::make_managed<Section>(
        "Air Traffic Control", "Send links from a site to the space where it belongs, wherever you click them.");
    section->add(*Gtk::make_managed<SummaryRow>("Rules", *Gtk::make_managed<VimekButton>("Manage Rules…"), rules, sites_page::rulesHint));
    return section;
}

} // namespace vimek::gtk
