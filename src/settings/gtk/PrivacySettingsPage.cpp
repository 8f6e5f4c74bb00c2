/*
 * Builds the Privacy settings page: a mode chooser, a section of switches and a section of cleanup
 * buttons with one result line beneath them. A switch writes its key first and then calls back
 * with an action name, which may rebuild the content blockers and reload the active tab. Writes to
 * the keys a mode covers also queue a rebuild of the chooser, whichever control or window made
 * them. Cleanups report back through a callback that may arrive after the page has gone, so the
 * page shares a liveness flag with them.
 */
#include "settings/gtk/PrivacySettingsPage.h"

#include "model/Browser.h"
#include "settings/gtk/SettingControls.h"
#include "ui/gtk/Accessibility.h"
#include "ui/gtk/Row.h"
#include "ui/gtk/Section.h"
#include "ui/gtk/SegmentedWidget.h"
#include "ui/gtk/VimekButton.h"

#include <glibmm/main.h>
#include <gtkmm/label.h>

namespace vimek::gtk {

namespace {

Gtk::Label* secondaryText(const std::string& text)
{
    auto* label = Gtk::make_managed<Gtk::Label>(text);
    label->add_css_class("vimek-settings-row-hint");
    return label;
}

class PrivacyPage : public Gtk::Box {
public:
    // The browser, its settings and the objects behind the hooks' pointers are held without
    // ownership and must outlive the page. The hooks themselves are the page's own copy.
    PrivacyPage(Browser& browser, PrivacyPageHooks hooks)
        : Gtk::Box(Gtk::Orientation::VERTICAL, 22)
        , m_browser(browser)
        , m_settings(browser.settings())
        , m_hooks(std::move(hooks))
        , m_cleanups({&m_settings, m_hooks.prompts, browser.window(), m_hooks.history, m_hooks.dataStores})
    {
        auto* mode = Gtk::make_managed<Section>(
            "Mode", "A mode sets the switches below. Change any switch and you're on your own mix.");
        m_modeSlot.set_margin_top(12);
        m_modeSlot.set_margin_bottom(12);
        mode->add(m_modeSlot);
        append(*mode);

        auto* privacy = Gtk::make_managed<Section>("Privacy");
        auto run = [this](const std::string& action) { switched(action); };
        auto rows = privacySwitchRows();
        // The hint is placed by position, so privacySwitchRows() must return at least one row,
        // with the ad-blocking switch first.
        rows.front().hint = adblockHint(m_hooks.ruleCount);
        for (const auto& row : rows)
            privacy->addDivided(*makeSettingRow(m_settings, row, run));
        privacy->addDivided(*Gtk::make_managed<Row>("No account, no analytics",
            "Vimek has no servers that collect anything. It only talks to the sites you open, your search engine, and "
            "what you turn on: your AI provider, DuckDuckGo for Browse for Me, feeds and the update feed.",
            *secondaryText("Always")));
        // An empty answer means there is nothing to state about the system's TLS, and the row is
        // left out rather than shown blank.
        if (!m_hooks.keyExchange.empty())
            privacy->addDivided(*Gtk::make_managed<Row>(
                "Quantum-safe key exchange", m_hooks.keyExchangeHint, *secondaryText(m_hooks.keyExchange)));
        append(*privacy);

        auto* data = Gtk::make_managed<Section>("Your data");
        data->addDivided(*cleanupRow("Site permissions", "Camera, microphone and motion answers you gave sites.", "Forget All",
            false, [this](PrivacyCleanups::Done done) { m_cleanups.forgetPermissions(std::move(done)); }));
        data->addDivided(*cleanupRow("History", std::nullopt, "Clear History…", false,
            [this](PrivacyCleanups::Done done) { m_cleanups.clearHistory(std::move(done)); }));
        data->addDivided(*cleanupRow("Cookies, caches and site data", "Signs you out of every site.", "Clear Everything…", true,
            [this](PrivacyCleanups::Done done) { m_cleanups.clearSiteData(std::move(done)); }));
        m_result.add_css_class("vimek-settings-result");
        m_result.set_xalign(0);
        m_result.set_wrap(true);
        m_result.set_margin_bottom(8);
        m_result.set_visible(false);
        data->add(m_result);
        append(*data);

        // The chooser's binding is given no change signal, so these connections are what keep it
        // in step with the switches.
        for (const auto& [key, value] : privacyModeKeys())
            m_modeChanged.push_back(m_settings.changed(key).connect([this] { scheduleModeChooser(); }));
        buildModeChooser();
    }
    // The settings and the main loop outlive the page and their slots capture it, so both kinds of
    // connection are cut here. The flag is cleared first, for cleanups still under way.
    ~PrivacyPage() override
    {
        *m_alive = false;
        m_rebuild.disconnect();
        for (auto& c : m_modeChanged)
            c.disconnect();
    }

private:
    // Pairs a settings key with a boolean. A key missing from this list can change without the
    // chooser being made again.
    static std::vector<std::pair<std::string, bool>> privacyModeKeys()
    {
        return {{"adblock", true}, {"stripTracking", true}, {"httpsFirst", true}, {"searchSuggestions", true},
            {"clearHistoryOnQuit", false}, {"clearSiteDataOnQuit", false}, {"blockThirdPartyScripts", false}};
    }

    // Runs after the switch has stored its new value. Changing "block3p" rebuilds the blockers and
    // leaves open pages as they are; "adblock" also reloads the active tab, with the rebuild
    // called before the reload. Other action names do nothing.
    void switched(const std::string& action)
    {
        if (action == "block3p" && m_hooks.reloadContentBlockers) {
            m_hooks.reloadContentBlockers();
        } else if (action == "adblock") {
            if (m_hooks.reloadContentBlockers)
                m_hooks.reloadContentBlockers();
            if (Tab* tab = m_browser.activeTab())
                tab->reload();
        }
    }

    // The chooser's options change with the switches; it is made again once the click
    // that changed them has finished with its segment.
    void scheduleModeChooser()
    {
        // Dropping the pending rebuild folds a burst of changes into one: a mode that writes four
        // keys in a row queues four times, and the chooser is built once. Returning false makes
        // the idle slot run a single time.
        m_rebuild.disconnect();
        m_rebuild = Glib::signal_idle().connect([this] {
            buildModeChooser();
            return false;
        });
    }

    void buildModeChooser()
    {
        // The slot holds at most one chooser. The old one is managed, so taking it out of its
        // parent lets it go.
        if (auto* old = m_modeSlot.get_first_child())
            m_modeSlot.remove(*old);
        auto* chooser = Gtk::make_managed<Segmented<std::string>>(
            Binding<std::string>{[this] { return selectedPrivacyMode(m_settings); },
                [this](const std::string& id) {
                    // "Your own mix" is where the switches are already.
                    if (id != "custom" && m_hooks.applyMode)
                        m_hooks.applyMode(id);
                }},
            privacyModeOptions(m_settings));
        setAccessibleLabel(*chooser, "Privacy mode");
        chooser->set_halign(Gtk::Align::START);
        m_modeSlot.append(*chooser);
    }

    Row* cleanupRow(const std::string& title, const std::optional<std::string>& hint, const std::string& button,
        bool destructive, std::function<void(PrivacyCleanups::Done)> start)
    {
        auto* press = Gtk::make_managed<VimekButton>(button, ButtonEmphasis::Plain,
            destructive ? ButtonTone::Destructive : ButtonTone::Normal);
        // A weak reference, so that a button's handler or a cleanup in progress does not prolong
        // the flag's life. The result is shown if the flag still exists and is still true.
        std::weak_ptr<bool> alive = m_alive;
        press->signal_clicked().connect([this, alive, start] {
            start([this, alive](CleanupResult result) {
                if (auto live = alive.lock(); live && *live)
                    showResult(result);
            });
        });
        return Gtk::make_managed<Row>(title, hint, *press);
    }

    void showResult(const CleanupResult& result)
    {
        m_result.set_text(result.text);
        // The opposite class goes first, because the label is reused: a failure after a success
        // would otherwise carry both colours.
        m_result.remove_css_class(result.failed ? "vimek-success" : "vimek-error");
        m_result.add_css_class(result.failed ? "vimek-error" : "vimek-success");
        m_result.set_visible(true);
    }

    Browser& m_browser;
    Settings& m_settings;
    PrivacyPageHooks m_hooks;
    // Built from m_hooks, so it has to stay declared after it; members are initialised in
    // declaration order.
    PrivacyCleanups m_cleanups;
    Gtk::Box m_modeSlot;
    Gtk::Label m_result;
    std::vector<sigc::connection> m_modeChanged;
    sigc::connection m_rebuild;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace

// The page is managed: the container it is put into owns it.
Gtk::Widget* makePrivacySettingsPage(Browser& browser, const PrivacyPageHooks& hooks)
{
    return Gtk::make_managed<PrivacyPage>(browser, hooks);
}

} // namespace vimek::gtk
