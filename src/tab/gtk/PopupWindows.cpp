#include "tab/gtk/PopupWindows.h"

#include "platform/HostNames.h"
#include "tab/gtk/WebKitPage.h"

#include <glibmm/main.h>
#include <gtkmm/shortcutcontroller.h>
#include <gtkmm/window.h>

#include <algorithm>
#include <vector>

namespace vimek {

namespace {

std::string hostOf(const std::string& url)
{
    GUri* uri = url.empty() ? nullptr : g_uri_parse(url.c_str(), G_URI_FLAGS_NONE, nullptr);
    if (!uri)
        return "";
    std::string host = g_uri_get_host(uri) ? g_uri_get_host(uri) : "";
    g_uri_unref(uri);
    return host;
}

class PopupWindow {
public:
    PopupWindow(std::unique_ptr<Page> page, int width, int height)
        : m_page(std::move(page))
    {
        auto* webPage = static_cast<WebKitPage*>(m_page.get());
        m_window.set_default_size(width, height);
        m_window.set_child(*Glib::wrap(webPage->widget()));
        m_window.set_title(hostOf(m_page->url()));
        m_page->urlChanged.connect([this] { m_window.set_title(hostOf(m_page->url())); });
        m_page->closeRequested.connect([this] { closeLater(); });
        // Ctrl+W closes the popup as it closes a tab: the popup is a window of its own, out
        // of the reach of the browser window's keys. A page that takes the key keeps it.
        auto keys = Gtk::ShortcutController::create();
        keys->add_shortcut(Gtk::Shortcut::create(Gtk::KeyvalTrigger::create(GDK_KEY_w, Gdk::ModifierType::CONTROL_MASK),
            Gtk::CallbackAction::create([this](Gtk::Widget&, const Glib::VariantBase&) {
                closeLater();
                return true;
            })));
        m_window.add_controller(keys);
        m_window.signal_close_request().connect(
            [this] {
                closeLater();
                return true;
            },
            false);
        m_window.present();
    }

    const Gtk::Window& window() const { return m_window; }

private:
    // The page or the window is still inside its own signal: the popup goes on the next turn.
    void closeLater();

    std::unique_ptr<Page> m_page;
    Gtk::Window m_window;
};

std::vector<std::unique_ptr<PopupWindow>>& openPopups()
{
    static std::vector<std::unique_ptr<PopupWindow>> popups;
    return popups;
}

void PopupWindow::closeLater()
{
    Glib::signal_idle().connect_once([this] {
        auto& popups = openPopups();
        auto it = std::find_if(popups.begin(), popups.end(), [this](const auto& p) { return p.get() == this; });
        if (it == popups.end())
            return;
        auto closing = std::move(*it);
        popups.erase(it);
        closing->m_page.reset();
        // The window goes with `closing`.
    });
}

} // namespace

void openPopupWindow(std::unique_ptr<Page> page, int width, int height)
{
    if (!dynamic_cast<WebKitPage*>(page.get()))
        return;
    openPopups().push_back(std::make_unique<PopupWindow>(std::move(page), width, height));
}

std::size_t openPopupCount()
{
    return openPopups().size();
}

} // namespace vimek
