/*
 * Builds the General page: everyday options, folder sync and imports from other browsers.
 * Construction runs one build method per section, and small update methods then refresh the parts
 * that can change while the page is open. What the page needs from the application comes through
 * GeneralPageHooks, and an empty hook leaves out its row or section or turns the action into
 * nothing. Callbacks that may come back late hold weak pointers, so neither the browser nor the
 * page is kept alive by them.
 */
#include "settings/gtk/GeneralSettingsPage.h"

#include "model/Browser.h"
#include "settings/GeneralSettings.h"
#include "settings/gtk/SettingControls.h"
#include "ui/SymbolIcons.h"
#include "ui/gtk/Accessibility.h"
#include "ui/gtk/Row.h"
#include "ui/gtk/Section.h"
#include "ui/gtk/VimekButton.h"

#include <glibmm/main.h>
#include <gtkmm/entry.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>
#include <gtkmm/separator.h>

namespace vimek::gtk {

namespace {

// The wait between asking to become the default browser and looking at the outcome: 2000 ms, or
// two seconds.
constexpr unsigned defaultRecheckMilliseconds = 2000;

class GeneralPage : public Gtk::Box {
public:
    // The hooks are copied, so the caller's struct need not outlive this call. A missing
    // isDefaultBrowser hook counts as not being the default.
    GeneralPage(Browser& browser, const GeneralPageHooks& hooks)
        : Gtk::Box(Gtk::Orientation::VERTICAL, 22)
        , m_browser(browser)
        , m_settings(browser.settings())
        , m_hooks(hooks)
        , m_isDefault(hooks.isDefaultBrowser && hooks.isDefaultBrowser())
    {
        buildGeneral();
        if (m_hooks.chooseSyncFolder)
            buildSync();
        buildImports();
    }
    // The timer and the settings signal both call handlers that capture this, so either one left
    // running would reach a destroyed page.
    ~GeneralPage() override
    {
        m_recheck.disconnect();
        m_newTabChanged.disconnect();
    }

private:
    void buildGeneral()
    {
        auto* section = Gtk::make_managed<Section>("General");
        // The row has to exist before updateDefaultRow(), which sets its hint. m_defaultControl is
        // a member, so its content can be swapped without making the row again.
        m_defaultRow = Gtk::make_managed<Row>("Default browser", defaultBrowserHint(m_isDefault), m_defaultControl);
        updateDefaultRow();
        section->addDivided(*m_defaultRow);
        for (const auto& row : generalSwitchRows())
            section->addDivided(*makeSettingRow(m_settings, row));
        section->addDivided(*makeSettingRow(m_settings, externalLinksRow()));
        // updateNewTab() uses this pointer without a check, so makeSettingRow() must go on
        // returning a Row for this setting.
        m_newTabRow = dynamic_cast<Row*>(makeSettingRow(m_settings, newTabPageRow(m_settings.stringValue("newTabPage", "start"))));
        section->addDivided(*m_newTabRow);
        m_home.set_placeholder_text("https://");
        // Filled before the handler below is connected, so that opening the page does not write
        // the homepage back.
        m_home.set_text(m_settings.stringValue("homepage", ""));
        m_home.set_margin_bottom(9);
        setAccessibleLabel(m_home, "Homepage");
        // Stored as typed, at every keystroke.
        m_home.signal_changed().connect([this] { m_settings.set("homepage", std::string(m_home.get_text())); });
        section->add(m_home);
        m_newTabChanged = m_settings.changed("newTabPage").connect([this] { updateNewTab(); });
        updateNewTab();
        if (m_hooks.showWelcomeTour) {
            auto* show = Gtk::make_managed<VimekButton>("Show Again");
            show->signal_clicked().connect([tour = m_hooks.showWelcomeTour] { tour(); });
            section->addDivided(*Gtk::make_managed<Row>("Welcome tour", "Import, privacy and look, again.", *show));
        }
        append(*section);
    }

    // Empties the control and fills it for the current m_isDefault: a mark with "Default", or the
    // button that asks for it.
    void updateDefaultRow()
    {
        while (auto* child = m_defaultControl.get_first_child())
            m_defaultControl.remove(*child);
        m_defaultRow->setHint(defaultBrowserHint(m_isDefault));
        if (m_isDefault) {
            auto* mark = Gtk::make_managed<Gtk::Image>();
            mark->set_from_icon_name(iconNameForSymbol("checkmark.circle.fill"));
            auto* label = Gtk::make_managed<Gtk::Label>("Default");
            m_defaultControl.add_css_class("vimek-settings-result");
            m_defaultControl.add_css_class("vimek-success");
            m_defaultControl.append(*mark);
            m_defaultControl.append(*label);
            return;
        }
        auto* make = Gtk::make_managed<VimekButton>("Make Default");
        make->signal_clicked().connect([this] { makeDefault(); });
        m_defaultControl.append(*make);
    }

    void makeDefault()
    {
        if (m_hooks.makeDefaultBrowser)
            m_hooks.makeDefaultBrowser();
        // The desktop may ask first; look again a moment later.
        m_recheck.disconnect();
        // Storing the connection, after the old one is cut, leaves at most one look pending: a
        // second click starts the wait afresh. Returning false ends the timer after one run. The
        // button is replaced here and not in its own click handler, so it is not destroyed while
        // its signal is being emitted.
        m_recheck = Glib::signal_timeout().connect([this] {
            m_isDefault = m_hooks.isDefaultBrowser && m_hooks.isDefaultBrowser();
            updateDefaultRow();
            return false;
        }, defaultRecheckMilliseconds);
    }

    // The hint depends just on whether the stored value is "url": "start" gives own = false, asks
    // for the hint of "" and hides the homepage field. The stored homepage is left as it is.
    void updateNewTab()
    {
        const bool own = m_settings.stringValue("newTabPage", "start") == "url";
        m_newTabRow->setHint(newTabPageRow(own ? "url" : "").hint);
        m_home.set_visible(own);
    }

    void buildSync()
    {
        auto* section = Gtk::make_managed<Section>("Sync through a folder", syncNote);
        auto* buttons = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 6);
        auto* choose = Gtk::make_managed<VimekButton>("Choose…");
        m_turnOff = Gtk::make_managed<VimekButton>("Turn Off");
        buttons->append(*choose);
        buttons->append(*m_turnOff);
        m_syncRow = Gtk::make_managed<Row>("Folder", syncFolderHint(m_settings), *buttons);
        // Locking works only while a shared_ptr owns the browser; otherwise the click returns
        // without doing anything.
        std::weak_ptr<Browser> weak = m_browser.weak_from_this();
        // The page holds the one strong pointer to this flag, so the weak one expires with the
        // page. The bool's value is not read.
        std::weak_ptr<bool> alive = m_alive;
        choose->signal_clicked().connect([this, weak, alive] {
            auto window = weak.lock();
            if (!window)
                return;
            // The answer may come after the page or the window has gone. No folder, or no browser,
            // changes nothing.
            m_hooks.chooseSyncFolder(*window, [this, weak, alive](std::optional<std::filesystem::path> folder) {
                auto window = weak.lock();
                if (!folder || !window)
                    return;
                // The choice is stored even if the page has been closed meanwhile; just the redraw
                // after it needs the page.
                vimek::chooseSyncFolder(*window, *folder);
                if (!alive.expired())
                    updateSync();
            });
        });
        // The page does not listen for changes of syncFolder, so the code that changes it calls
        // updateSync() itself.
        m_turnOff->signal_clicked().connect([this] {
            m_settings.remove("syncFolder");
            updateSync();
        });
        updateSync();
        section->add(*m_syncRow);
        append(*section);
    }

    // Needs both m_syncRow and m_turnOff, so buildSync() calls it after making them. Turn Off
    // shows while a folder is stored.
    void updateSync()
    {
        m_syncRow->setHint(syncFolderHint(m_settings));
        m_turnOff->set_visible(!m_settings.stringValue("syncFolder").empty());
    }

    void buildImports()
    {
        auto* section = Gtk::make_managed<Section>("Bring your things over", importNote);
        std::weak_ptr<Browser> weak = m_browser.weak_from_this();
        auto* arc = Gtk::make_managed<VimekButton>("Bring Arc Over");
        // The handlers in this section take copies of the hooks and a weak browser, and do not
        // capture the page.
        arc->signal_clicked().connect([weak, bring = m_hooks.bringArcOver] {
            if (auto window = weak.lock(); window && bring)
                bring(*window);
        });
        section->addDivided(*Gtk::make_managed<Row>("Arc", "Spaces, pins and folders.", *arc));
        if (m_hooks.importBookmarks) {
            for (const auto& other : browsersToImport(m_hooks.importRoot)) {
                auto* button = Gtk::make_managed<VimekButton>("Import");
                setAccessibleLabel(*button, "Import from " + other.name);
                // `other` is copied because the list being looped over is a temporary that is gone
                // before a click can happen.
                button->signal_clicked().connect([weak, other, import = m_hooks.importBookmarks] {
                    if (auto window = weak.lock())
                        import(*window, other);
                });
                section->addDivided(*Gtk::make_managed<Row>(other.name, "Bookmarks from every profile, as pins.", *button));
            }
        }
        if (m_hooks.hasSettingsPage && m_hooks.hasSettingsPage("bookmarks")) {
            // The row takes a control, and this one has nothing to press, so it gets an empty box.
            auto* none = Gtk::make_managed<Gtk::Box>();
            section->addDivided(*Gtk::make_managed<Row>("Any other browser",
                "Export its bookmarks as an HTML file, then import it in Settings › Bookmarks.", *none));
        }
        append(*section);
    }

    Browser& m_browser;
    Settings& m_settings;
    GeneralPageHooks m_hooks;
    bool m_isDefault = false;
    Gtk::Box m_defaultControl{Gtk::Orientation::HORIZONTAL, 6};
    Row* m_defaultRow = nullptr;
    Row* m_newTabRow = nullptr;
    Gtk::Entry m_home;
    Row* m_syncRow = nullptr;
    VimekButton* m_turnOff = nullptr;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    sigc::connection m_recheck;
    sigc::connection m_newTabChanged;
};

} // namespace

// The widget is managed: the container the caller puts it into owns it and destroys it.
Gtk::Widget* makeGeneralSettingsPage(Browser& browser, const GeneralPageHooks& hooks)
{
    return Gtk::make_managed<GeneralPage>(browser, hooks);
}

} // namespace vimek::gtk
