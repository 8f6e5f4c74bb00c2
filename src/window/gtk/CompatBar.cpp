#include "window/gtk/CompatBar.h"

#include "model/Browser.h"
#include "ui/gtk/Accessibility.h"

#include <gtkmm/image.h>
#include <gtkmm/window.h>

namespace vimek::gtk {

CompatBar::CompatBar(Browser& browser)
    : Gtk::Box(Gtk::Orientation::HORIZONTAL, 12)
    , m_browser(browser)
{
    add_css_class("vimek-compat-bar");
    set_halign(Gtk::Align::CENTER);
    set_valign(Gtk::Align::START);
    set_margin(10);
    set_size_request(-1, 52);

    auto* icon = Gtk::make_managed<Gtk::Image>();
    icon->set_from_icon_name("starred-symbolic");
    icon->add_css_class("dim-label");
    hideFromAccessibility(*icon);
    append(*icon);

    auto* texts = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 1);
    m_headline.set_xalign(0);
    m_headline.add_css_class("heading");
    auto* hint = Gtk::make_managed<Gtk::Label>("Most sites work once Vimek introduces itself as Chrome.");
    hint->set_xalign(0);
    hint->add_css_class("dim-label");
    texts->append(m_headline);
    texts->append(*hint);
    texts->set_hexpand(true);
    texts->set_margin_end(16);
    append(*texts);

    m_notNow.set_label("Not Now");
    setAccessibleLabel(m_notNow, "Not Now");
    m_notNow.signal_clicked().connect([this] { m_browser.dismissCompatPrompt(m_browser.activeHost()); });
    append(m_notNow);
    m_chrome.set_label("Pretend to Be Chrome");
    setAccessibleLabel(m_chrome, "Pretend to Be Chrome");
    m_chrome.add_css_class("suggested-action");
    m_chrome.signal_clicked().connect([this] { m_browser.toggleChromeIdentity(true, m_browser.activeHost()); });
    append(m_chrome);
    set_visible(false);
}

void CompatBar::setShown(bool shown)
{
    if (shown == get_visible())
        return;
    set_visible(shown);
    auto* window = dynamic_cast<Gtk::Window*>(get_root());
    if (!shown) {
        if (window && window->get_default_widget() == &m_chrome)
            window->unset_default_widget();
        return;
    }
    m_headline.set_text(m_browser.activeHost() + " says it doesn't support this browser");
    // Return chooses "Pretend to Be Chrome": the bar takes the keyboard from the page,
    // which would keep Return for itself.
    if (window) {
        window->set_default_widget(m_chrome);
        m_chrome.grab_focus();
    }
}

} // namespace vimek::gtk
