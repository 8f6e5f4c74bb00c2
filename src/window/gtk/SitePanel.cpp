/*
 * Builds the site popover and keeps it in step with the browser's sitePanel flag. A change signal
 * leads to follow(), which on opening rebuilds the whole content for the active host, bounds its
 * height and pops it up. Closing runs both ways: clearing the flag pops the panel down, and a
 * popover dismissed by the user clears the flag. While it is open, the report watch refreshes the
 * tracker row through updateExtras(), using label pointers that each build replaces.
 */
#include "window/gtk/SitePanel.h"
#include "window/gtk/SitePermissionsView.h"
#include "window/gtk/ScreenRoom.h"

#include "model/Browser.h"
#include "platform/HostNames.h"
#include "sidebar/gtk/FaviconView.h"
#include "tab/UserAgents.h"
#include "tab/PageKeys.h"
#include "ui/gtk/Accessibility.h"
#include "ui/gtk/VimekSwitch.h"

#include <gtkmm/expander.h>
#include <gtkmm/image.h>
#include <gtkmm/separator.h>

#include <algorithm>

namespace vimek::gtk {

namespace {

bool listed(const Settings& settings, const char* key, const std::string& host)
{
    auto list = stringList(settings, key);
    return std::find(list.begin(), list.end(), host) != list.end();
}

Gtk::Label* makeLabel(const std::string& text, const char* css = nullptr)
{
    auto* label = Gtk::make_managed<Gtk::Label>(text);
    label->set_xalign(0);
    if (css)
        label->add_css_class(css);
    return label;
}

// A whole-row button: the icon, the text, and whatever follows at the trailing edge.
Gtk::Button* rowButton(const char* icon, Gtk::Label*& text, Gtk::Widget*& iconOut)
{
    // The button and its children are managed, so the widget tree owns them; `text` and `iconOut`
    // are borrowed pointers that last only as long as the row. The label starts empty for the
    // caller to fill.
    auto* button = Gtk::make_managed<Gtk::Button>();
    button->set_has_frame(false);
    button->add_css_class("vimek-site-row");
    auto* row = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
    auto* image = Gtk::make_managed<Gtk::Image>();
    image->set_from_icon_name(icon);
    hideFromAccessibility(*image);
    row->append(*image);
    text = makeLabel("");
    text->set_hexpand(true);
    row->append(*text);
    button->set_child(*row);
    iconOut = image;
    return button;
}

} // namespace

SitePanel::SitePanel(Browser& browser, SiteTools tools)
    : m_browser(browser)
    , m_tools(std::move(tools))
{
    add_css_class("vimek-site-panel");
    set_has_arrow(true);
    set_autohide(true);
    m_content.set_margin(16);
    m_content.set_size_request(320, -1);
    // On a short screen the body scrolls, so its last rows and buttons stay reachable.
    m_scroller.set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::AUTOMATIC);
    // Passing on the content's natural size lets the popover grow to fit its rows; scrolling
    // starts only at the limit set in fitToScreen().
    m_scroller.set_propagate_natural_width(true);
    m_scroller.set_propagate_natural_height(true);
    m_scroller.set_child(m_content);
    set_child(m_scroller);
    setAccessibleLabel(*this, "Settings for this site");
    // Autohide can close the popover without the flag having changed, so the flag is cleared here.
    // Left set, it would make follow() open the panel again at the next browser change.
    signal_closed().connect([this] {
        m_reportWatch.disconnect();
        m_browser.setSitePanel(false);
    });
    m_changed = m_browser.signalChanged().connect([this] { follow(); });
}

SitePanel::~SitePanel()
{
    // Both callbacks capture `this`, so they must be cut before the panel goes away.
    m_changed.disconnect();
    m_reportWatch.disconnect();
}

// Acts only when the flag and the visibility disagree, so it can run on every browser change: an
// open panel is not rebuilt under the user. The order matters on opening, since fitToScreen()
// measures the rows that build() has just made.
void SitePanel::follow()
{
    if (m_browser.sitePanel() && !get_visible()) {
        build();
        fitToScreen();
        popup();
    } else if (!m_browser.sitePanel() && get_visible()) {
        popdown();
    }
}

void SitePanel::build()
{
    while (auto* child = m_content.get_first_child())
        m_content.remove(*child);
    // The rows just removed owned the labels and the shield. The watch is cut and the pointers are
    // cleared so that updateExtras() can't reach destroyed widgets, also when this build adds no
    // tracker row.
    m_reportWatch.disconnect();
    m_trackerText = nullptr;
    m_weekText = nullptr;
    m_shield = nullptr;
    m_host = m_browser.activeHost();
    Tab* tab = m_browser.activeTab();
    std::string url = tab ? tab->record().url : std::string();
    Settings& settings = m_browser.settings();
    // The callbacks below capture this host by value, so a switch keeps acting on the site the
    // panel was opened for, even if another tab becomes active.
    const std::string host = m_host;

    auto* header = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
    // Without a current tab there is no icon to show.
    if (tab) {
        auto* icon = Gtk::make_managed<FaviconView>(*tab, settings, 18);
        icon->set_valign(Gtk::Align::CENTER);
        hideFromAccessibility(*icon);
        header->append(*icon);
    }
    auto* titles = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 1);
    titles->append(*makeLabel(host, "heading"));
    auto* connection = makeLabel(connectionText(url), isSecureAddress(url) ? "dim-label" : "vimek-site-insecure");
    titles->append(*connection);
    header->append(*titles);
    m_content.append(*header);
    m_content.append(*Gtk::make_managed<Gtk::Separator>());

    // Each switch shows the value it was given when the panel opened and then its own.
    auto addSwitch = [this](const std::string& title, bool initial, std::function<void(bool)> flip,
                         const char* tooltip = nullptr) {
        // Both closures of the binding share this value. It is updated before `flip` runs, so a
        // read made during the change already sees the new state.
        auto value = std::make_shared<bool>(initial);
        Binding<bool> binding{[value] { return *value; },
            [value, flip = std::move(flip)](const bool& on) {
                *value = on;
                flip(on);
            }};
        auto* row = Gtk::make_managed<VimekSwitch>(title, binding, SwitchLayout::Fill);
        row->label().set_wrap(true);
        row->label().set_max_width_chars(34);
        setAccessibleLabel(row->track(), title);
        if (tooltip)
            row->set_tooltip_text(tooltip);
        m_content.append(*row);
    };
    Browser* b = &m_browser;
    // This list holds the exceptions: a host found in it shows the switch off, and a host missing
    // from it shows it on. The JavaScript switch reads its block list the same way.
    addSwitch("Block ads and trackers", !listed(settings, "adblockAllowedSites", host),
        [b, host](bool on) { b->toggleAdblockForSite(on, host); });
    addSwitch("Pretend to be Chrome", isChromeIdentitySite(host, stringList(settings, "chromeIdentitySites")),
        [b, host](bool on) { b->toggleChromeIdentity(on, host); },
        "For sites that only work in Chrome or Edge. Vimek tells them it's Chrome; the page still runs in WebKit.");
    addSwitch("JavaScript", !listed(settings, "jsBlockedSites", host),
        [b, host](bool on) { b->toggleJavaScriptForSite(on, host); });
    addSwitch("Let this site use Ctrl+T, Ctrl+W, Ctrl+L, Ctrl+K and Ctrl+1-9", siteOwnsKeys(settings, host),
        [b, host](bool on) { b->setSiteOwnsKeys(on, host); },
        "Off by default: those keys always do Vimek's thing, even when the page listens for them. Turn on only for a "
        "web app that needs them.");
    m_content.append(*Gtk::make_managed<Gtk::Separator>());

    auto* extras = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 10);
    // Without both functions the row is left out, m_trackerText stays null and updateExtras()
    // returns at once.
    if (m_tools.pageTrackers && m_tools.openPrivacyReport) {
        Gtk::Button* trackers = rowButton("security-medium-symbolic", m_trackerText, m_shield);
        m_weekText = makeLabel("", "dim-label");
        auto* chevron = Gtk::make_managed<Gtk::Image>();
        chevron->set_from_icon_name("go-next-symbolic");
        hideFromAccessibility(*chevron);
        auto* row = dynamic_cast<Gtk::Box*>(trackers->get_child());
        row->append(*m_weekText);
        row->append(*chevron);
        trackers->signal_clicked().connect([this] {
            m_browser.setSitePanel(false);
            m_tools.openPrivacyReport();
        });
        extras->append(*trackers);
        // The connection is kept so that closing, rebuilding or destroying the panel can end it.
        if (m_tools.watchReport)
            m_reportWatch = m_tools.watchReport([this] { updateExtras(); });
    }
    if (m_tools.boost) {
        Gtk::Label* boostText = nullptr;
        Gtk::Widget* bolt = nullptr;
        Gtk::Button* boost = rowButton("starred-symbolic", boostText, bolt);
        // The result has three cases: no value, false and true. The row's text depends only on
        // whether there is a value, while the bolt is accented only for true; the other two dim
        // it.
        auto state = m_tools.boost(host);
        boostText->set_text(boostRowText(state.has_value()));
        setAccessibleLabel(*boost, boostRowText(state.has_value()));
        if (state.value_or(false))
            bolt->add_css_class("accent");
        else
            bolt->add_css_class("dim-label");
        boost->signal_clicked().connect([this] {
            m_browser.setSitePanel(false);
            m_browser.openBoostPanel();
        });
        extras->append(*boost);
    }
    extras->append(*permissionsGroup(host));
    m_content.append(*extras);
    // The tracker labels were made empty, so they are filled once here instead of waiting for the
    // first report change.
    updateExtras();
    m_content.append(*Gtk::make_managed<Gtk::Separator>());

    auto* buttons = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
    auto* clear = Gtk::make_managed<Gtk::Button>("Clear Cookies and Data");
    setAccessibleLabel(*clear, "Clear Cookies and Data");
    clear->signal_clicked().connect([b, host] { b->clearSiteData(host); });
    // With no host there is no site whose data could be cleared.
    clear->set_sensitive(!host.empty());
    buttons->append(*clear);
    auto* spacer = Gtk::make_managed<Gtk::Box>();
    spacer->set_hexpand(true);
    buttons->append(*spacer);
    // Without another browser on the desktop there is nothing to open the page in.
    if (auto other = m_browser.otherBrowser(); other && tab) {
        auto* open = Gtk::make_managed<Gtk::Button>("Open in " + other->name);
        setAccessibleLabel(*open, "Open in " + other->name);
        open->signal_clicked().connect([b] { b->openInApp(); });
        buttons->append(*open);
    }
    m_content.append(*buttons);
    if (m_tools.showSettings) {
        auto* hidden = Gtk::make_managed<Gtk::Button>("Hidden Elements…");
        hidden->set_has_frame(false);
        hidden->add_css_class("link");
        hidden->set_halign(Gtk::Align::START);
        setAccessibleLabel(*hidden, "Hidden Elements…");
        hidden->signal_clicked().connect([this] {
            m_browser.setSitePanel(false);
            m_tools.showSettings("sites");
        });
        m_content.append(*hidden);
    }
}

void SitePanel::fitToScreen()
{
    // The limit from the last opening is lifted first; otherwise the measurements below would see
    // the capped body instead of its full height. It also stays lifted when the room is unknown
    // (0).
    m_scroller.set_max_content_height(-1);
    Gtk::Widget* anchor = get_parent();
    int room = anchor ? roomBeside(*anchor) : 0;
    if (room <= 0)
        return;
    // The arrow, the frame and the shadow around the body take their share of the room, and
    // a small gap keeps the panel off the screen's very edge.
    constexpr int gap = 8;
    int minimum = 0;
    int whole = 0;
    int body = 0;
    int ignored = 0;
    measure(Gtk::Orientation::VERTICAL, -1, minimum, whole, ignored, ignored);
    m_scroller.measure(Gtk::Orientation::VERTICAL, -1, minimum, body, ignored, ignored);
    // What the popover needs beyond its body is the frame. With 640 in all, a body of 600 and a
    // room of 500, the frame is 40 and the body is limited to 500 - 8 - 40 = 452, so it scrolls.
    // The limit never drops below 120, even in a smaller room.
    int frame = std::max(0, whole - body);
    m_scroller.set_max_content_height(std::max(120, room - gap - frame));
}

Gtk::Widget* SitePanel::permissionsGroup(const std::string& host)
{
    auto* group = Gtk::make_managed<Gtk::Expander>("Permissions");
    setAccessibleLabel(*group, "Permissions");
    // Answers belong to the page's origin (scheme, host and port), not to its host alone.
    Tab* tab = m_browser.activeTab();
    // The tab's full address is used only if it still belongs to the host the panel is for;
    // otherwise the view gets the bare host.
    bool same = tab && displayHost(tab->record().url) == host;
    group->set_child(*Gtk::make_managed<SitePermissionsView>(m_browser.settings(), same ? tab->record().url : host));
    return group;
}

// Runs at the end of build() and on each report change. The tracker count is read for the tab
// active at that moment, while the blocking state and the weekly count use the host stored at
// opening.
void SitePanel::updateExtras()
{
    if (!m_trackerText)
        return;
    Tab* tab = m_browser.activeTab();
    std::size_t count = tab && m_tools.pageTrackers ? m_tools.pageTrackers(tab->id()) : 0;
    bool blocking = blockingOn(m_browser.settings(), m_host);
    m_trackerText->set_text(trackerRowText(count, blocking));
    if (m_weekText)
        m_weekText->set_text(std::to_string(m_tools.weekTrackers ? m_tools.weekTrackers(m_host) : 0) + " this week");
    if (m_shield) {
        // An earlier update may have left either class, so both are removed before one is chosen.
        // Five trackers with blocking off still give a dim shield.
        m_shield->remove_css_class("accent");
        m_shield->remove_css_class("dim-label");
        m_shield->add_css_class(count > 0 && blocking ? "accent" : "dim-label");
    }
    // The button's accessible name is set again with every update, because it joins the two texts
    // that have just changed.
    if (auto* button = m_trackerText->get_ancestor(Gtk::Button::get_type()))
        setAccessibleLabel(*button, m_trackerText->get_text() + ", " + (m_weekText ? m_weekText->get_text() : ""));
}

} // namespace vimek::gtk
