/*
 * Builds the About page once, then keeps its labels current from separate sources. A repeating
 * timer rereads the figures, the update service's signal and the page's mapping refresh the update
 * row, and the size on disk arrives through a callback. The settings and the update service are
 * held by reference and must outlive the view. The page also lends its Download button to the
 * window as default widget and takes it back when it is unmapped.
 */
#include "settings/gtk/AboutSettingsView.h"

#include "platform/Settings.h"
#include "settings/AboutSettings.h"
#include "ui/AppIconStyle.h"
#include "ui/UpdateService.h"
#include "ui/gtk/Accessibility.h"
#include "ui/gtk/AppIconArt.h"
#include "ui/gtk/BetaPill.h"
#include "ui/gtk/Row.h"
#include "ui/gtk/Section.h"
#include "ui/gtk/VimekButton.h"

#include <glibmm/main.h>
#include <gtkmm/image.h>
#include <gtkmm/window.h>

namespace vimek::gtk {

namespace {

// Returns the label it was given, so a member label can be styled inside the call that places it
// in a Row.
Gtk::Label& figure(Gtk::Label& label)
{
    label.add_css_class("numeric");
    return label;
}

} // namespace

// Widgets that change later are members or kept as pointers; the rest belong to their parent
// containers. m_download and m_updateRow must be set before the closing refreshUpdates(), which
// uses both without a check.
AboutSettingsView::AboutSettingsView(Settings& settings, UpdateService& updates, AboutPageFacts facts)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 14)
    , m_settings(settings)
    , m_updates(updates)
{
    auto* header = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 14);
    // Drawn here in the chosen style rather than looked up by name: a run from the build
    // folder has no icon installed in the desktop's theme.
    auto* icon = Gtk::make_managed<AppIconArt>(settings.stringValue("appIcon", defaultAppIconStyle));
    icon->set_size_request(64, 64);
    icon->set_valign(Gtk::Align::CENTER);
    hideFromAccessibility(*icon);
    header->append(*icon);
    auto* names = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 4);
    names->set_valign(Gtk::Align::CENTER);
    auto* nameLine = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
    auto* name = Gtk::make_managed<Gtk::Label>("Vimek");
    name->add_css_class("vimek-settings-title");
    nameLine->append(*name);
    nameLine->append(*Gtk::make_managed<BetaPill>());
    names->append(*nameLine);
    auto* version = Gtk::make_managed<Gtk::Label>("Version " + facts.version + " · free and open source");
    version->add_css_class("vimek-settings-row-hint");
    version->set_xalign(0);
    names->append(*version);
    header->append(*names);
    append(*header);

    auto* measured = Gtk::make_managed<Section>("Measured on this computer, live");
    // Shows the text for zero until the measurement started further down reports its result.
    m_size.set_text(about::sizeText(0));
    measured->addDivided(*Gtk::make_managed<Row>("Vimek on disk", std::nullopt, figure(m_size)));
    measured->addDivided(*Gtk::make_managed<Row>("Vimek's memory now",
        std::string("The app itself, as the kernel counts its share. Each awake page also runs in WebKit's own process."),
        figure(m_memory)));
    measured->addDivided(*Gtk::make_managed<Row>("Last page opened in",
        std::string("From the request to the page's first paint, for the last address you opened."), figure(m_lastPage)));
    measured->addDivided(*Gtk::make_managed<Row>("Awake tabs", std::nullopt, figure(m_awake)));
    auto* engine = Gtk::make_managed<Gtk::Label>(about::engineText(facts.engineMajor, facts.engineMinor, facts.engineMicro));
    engine->add_css_class("vimek-settings-row-hint");
    measured->addDivided(*Gtk::make_managed<Row>("Engine",
        std::string("The WebKitGTK installed on this computer, updated with the system."), *engine));
    append(*measured);

    auto* updatesSection = Gtk::make_managed<Section>("Updates");
    auto* buttons = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
    m_download = Gtk::make_managed<VimekButton>("Download", ButtonEmphasis::Prominent);
    m_download->signal_clicked().connect([this] { m_updates.openDownload(); });
    buttons->append(*m_download);
    auto* check = Gtk::make_managed<VimekButton>("Check Now");
    check->signal_clicked().connect([this] { m_updates.check(UpdateCheckMode::UserAsked); });
    buttons->append(*check);
    m_updateRow = Gtk::make_managed<Row>(about::updateRowTitle(updates), std::nullopt, *buttons);
    updatesSection->addDivided(*m_updateRow);
    m_feed.set_placeholder_text("https://…/update.json");
    m_feed.set_size_request(200, -1);
    setAccessibleLabel(m_feed, "Update feed");
    // Filled before the change handler is connected, so showing the stored address does not write
    // it back to the settings.
    m_feed.set_text(settings.stringValue("updateFeedURL"));
    m_feed.signal_changed().connect([this] { m_settings.set("updateFeedURL", std::string(m_feed.get_text())); });
    updatesSection->addDivided(*Gtk::make_managed<Row>("Update feed",
        std::string("A JSON file next to the download: {\"version\", \"url\", \"notes\"}."), m_feed));
    append(*updatesSection);

    m_status = updates.statusChanged().connect([this] { refreshUpdates(); });
    // While the constructor runs the view is in no window yet, so its refresh can't set a default
    // button. Refreshing on map does that once the window can be reached.
    signal_map().connect([this] { refreshUpdates(); });
    // The window keeps its default button by a bare pointer: leaving the page (another
    // section chosen, the settings closed) must take Download back first, or the window
    // would go on using the button after it was destroyed.
    signal_unmap().connect([this] { releaseDefault(); });
    // Returning true keeps the timer going, also while the page is unmapped, until the destructor
    // disconnects it.
    m_tick = Glib::signal_timeout().connect([this] {
        refreshFigures();
        return true;
    }, 2000);
    // The measurement may report after the page is gone. m_alive is the sole owner of the flag, so
    // the weak pointer expires with the view and the callback then leaves m_size alone.
    std::weak_ptr<bool> alive = m_alive;
    about::sizeOnDiskOnce(facts.installedFiles, [this, alive](double mb) {
        if (!alive.expired())
            m_size.set_text(about::sizeText(mb));
    });
    refreshFigures();
    refreshUpdates();
}

AboutSettingsView::~AboutSettingsView()
{
    // The timer and the update service hold handlers with a plain pointer to this view, which
    // nothing clears for them. Left connected, either could call into a destroyed page.
    m_tick.disconnect();
    m_status.disconnect();
}

// Reads the three changing figures afresh; the size on disk is left out because its own callback
// sets it.
void AboutSettingsView::refreshFigures()
{
    m_memory.set_text(about::memoryText(about::memoryMB()));
    m_lastPage.set_text(about::lastPageText(m_settings));
    m_awake.set_text(about::awakeTabsText());
}

void AboutSettingsView::refreshUpdates()
{
    m_updateRow->title().set_text(about::updateRowTitle(m_updates));
    // With a version available but no window yet, neither branch below runs: the button is made
    // visible and the map handler sets the default later. With no version available, the default
    // is released, so Return can't trigger the hidden button.
    const bool available = m_updates.availableVersion().has_value();
    m_download->set_visible(available);
    // A newer version found: Return downloads it, as the window's default button.
    if (auto* window = dynamic_cast<Gtk::Window*>(get_root()); window && available)
        window->set_default_widget(*m_download);
    else if (!available)
        releaseDefault();
}

// Clears the default only when it is this page's Download button, so a default set by another part
// of the window stays. Outside a window the cast gives null and nothing happens, which lets
// refreshUpdates() call this from the constructor.
void AboutSettingsView::releaseDefault()
{
    if (auto* window = dynamic_cast<Gtk::Window*>(get_root()); window && window->get_default_widget() == m_download)
        window->unset_default_widget();
}

} // namespace vimek::gtk
