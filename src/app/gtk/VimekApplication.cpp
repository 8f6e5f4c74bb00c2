#include "app/gtk/VimekApplication.h"

#include "app/gtk/QuickWiring.h"
#include "app/gtk/TranslationWiring.h"
#include "app/gtk/SettingsWiring.h"
#include "app/gtk/LibraryWiring.h"
#include "app/gtk/WelcomeWiring.h"
#include "model/Browser.h"
#include "platform/Settings.h"
#include "sidebar/gtk/SpaceBar.h"
#include "sitetools/page/gtk/MiniWindow.h"
#include "sitetools/responsive/gtk/ResponsiveWindow.h"

namespace vimek::gtk {

VimekApplication::VimekApplication()
    : Gtk::Application(applicationID, Gio::Application::Flags::HANDLES_OPEN)
{
    // Registered with the desktop's session manager from start-up on, the program hears
    // when the session ends (query-end) and may hold it while website data is cleared.
    property_register_session() = true;
    // "vimek --quick" shows or hides Little Vimek in the running browser: desktops that
    // give programs no global shortcut bind their own key to it.
    add_main_option_entry(OptionType::BOOL, "quick", '\0', "Show or hide Little Vimek");
    signal_handle_local_options().connect(sigc::mem_fun(*this, &VimekApplication::onLocalOptions), false);
}

int VimekApplication::onLocalOptions(const Glib::RefPtr<Glib::VariantDict>& options)
{
    if (!options->contains("quick"))
        return -1;
    options->remove("quick");
    if (!register_application())
        return 1;
    if (!is_remote()) {
        m_quickAtStart = true;
        return -1;
    }
    activate_action("little-vimek");
    if (auto bus = get_dbus_connection())
        bus->flush_sync();
    return 0;
}

VimekApplication::~VimekApplication()
{
    for (unsigned source : m_signalSources)
        g_source_remove(source);
}

Glib::RefPtr<VimekApplication> VimekApplication::create() { return Glib::make_refptr_for_instance(new VimekApplication()); }

void VimekApplication::on_activate()
{
    // A launch without links, once start-up has finished: bring a window forward, or open
    // one when none is left.
    if (!m_launcher || !m_launcher->finished())
        return;
    if (m_windows.empty()) {
        openWindow(Privacy::Ordinary);
        return;
    }
    presentFrontWindow();
}

void VimekApplication::on_open(const type_vec_files& files, const Glib::ustring&)
{
    std::vector<std::string> urls;
    for (auto& file : files)
        urls.push_back(file->get_uri());
    m_links->open(urls);
}

void VimekApplication::on_shutdown()
{
    MiniWindow::closeAll();
    ResponsiveWindow::closeShown();
    // The main loop has ended; whatever is still pending reaches the disk now.
    if (m_sessionStore)
        m_sessionStore->flush();
    Settings::shared().flush();
    m_quick.reset();
    m_windows.clear();
    m_extensions.reset();
    m_library.reset();
    SpaceBar::setArcImporter({});
    m_welcome.reset();
    m_settingsWiring.reset();
    m_downloads.reset();
    m_desktopServices.reset();
    m_searchProvider.reset();
    m_wiring.reset();
    Gtk::Application::on_shutdown();
}

void VimekApplication::quitApplication(QuitRequest how)
{
    if (!m_quit) {
        quit();
        return;
    }
    // The last window may already be gone: stay alive while the quit runs.
    hold();
    m_quit->request(how);
    release();
}

} // namespace vimek::gtk
