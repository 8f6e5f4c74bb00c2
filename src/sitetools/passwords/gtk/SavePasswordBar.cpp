#include "sitetools/passwords/gtk/SavePasswordBar.h"

#include "model/Browser.h"
#include "ui/gtk/Accessibility.h"

#include <gtkmm/image.h>
#include <gtkmm/window.h>

namespace vimek::gtk {

SavePasswordBar::SavePasswordBar(Browser& browser)
    : Gtk::Box(Gtk::Orientation::HORIZONTAL, 12)
    , m_browser(browser)
{
    add_css_class("vimek-password-bar");
    set_halign(Gtk::Align::CENTER);
    set_valign(Gtk::Align::START);
    set_margin(10);
    set_size_request(-1, 52);

    auto* icon = Gtk::make_managed<Gtk::Image>();
    icon->set_from_icon_name("dialog-password-symbolic");
    icon->add_css_class("dim-label");
    hideFromAccessibility(*icon);
    append(*icon);

    auto* texts = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 1);
    m_headline.set_xalign(0);
    m_headline.add_css_class("heading");
    m_detail.set_xalign(0);
    m_detail.add_css_class("dim-label");
    m_detail.set_ellipsize(Pango::EllipsizeMode::MIDDLE);
    m_detail.set_max_width_chars(48);
    texts->append(m_headline);
    texts->append(m_detail);
    texts->set_hexpand(true);
    texts->set_margin_end(20);
    append(*texts);

    m_never.set_label("Never for This Site");
    m_never.add_css_class("flat");
    setAccessibleLabel(m_never, "Never for This Site");
    m_never.signal_clicked().connect([this] { m_browser.neverSaveForSite(); });
    append(m_never);
    m_notNow.set_label("Not Now");
    setAccessibleLabel(m_notNow, "Not Now");
    m_notNow.signal_clicked().connect([this] { m_browser.dismissSavePrompt(); });
    append(m_notNow);
    m_save.add_css_class("suggested-action");
    m_save.signal_clicked().connect([this] { m_browser.acceptSavePrompt(); });
    append(m_save);
    set_visible(false);
}

void SavePasswordBar::show(const std::optional<SavePrompt>& prompt)
{
    if (prompt == m_prompt && get_visible() == prompt.has_value())
        return;
    bool wasShown = get_visible();
    m_prompt = prompt;
    auto* window = dynamic_cast<Gtk::Window*>(get_root());
    if (!prompt) {
        set_visible(false);
        if (window && window->get_default_widget() == &m_save)
            window->unset_default_widget();
        return;
    }
    m_headline.set_text(prompt->update ? "Update the password for " + prompt->host + "?"
                                       : "Save this password in your keyring?");
    m_detail.set_text(prompt->user.empty() ? prompt->host : prompt->user + " · " + prompt->host);
    m_never.set_visible(!prompt->update);
    const char* action = prompt->update ? "Update" : "Save";
    m_save.set_label(action);
    setAccessibleLabel(m_save, action);
    set_visible(true);
    // Return chooses Save: the bar takes the keyboard from the page when it comes up.
    if (window && !wasShown) {
        window->set_default_widget(m_save);
        m_save.grab_focus();
    }
}

} // namespace vimek::gtk
